#include "dictionary/WordLists.h"

void createWordLists() {}

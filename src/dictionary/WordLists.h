#pragma once

// Creates the dictionary's 14 empty word lists, before any window exists.
void createWordLists();

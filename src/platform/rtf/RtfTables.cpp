/*
 * Colour look-up in which index 0 and indexes out of range give an invalid colour.
 */
#include "platform/rtf/RtfTables.h"

namespace rtf {

QColor HeadTables::color(int index) const
{
    if (index <= 0 || index >= colors.size())
        return {};
    return colors.at(index);
}

} // namespace rtf

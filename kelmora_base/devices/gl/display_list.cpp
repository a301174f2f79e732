/*
 * Deletes the entries through their virtual destructor; null ones need no check.
 */
#include "kelmora_base/devices/gl/display_list.h"

namespace kelmora {

display_list::~display_list()
{
    for (list_entry* entry : entries) {
        delete entry;
    }
}

} // namespace kelmora

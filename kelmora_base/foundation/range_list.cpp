/*
 * Joins the texts of the ranges in list order, without sorting or merging; an exception from a
 * range's input_form passes through to the caller.
 */
#include "kelmora_base/foundation/range_list.h"

#include "kelmora_base/foundation/outputstringstream.h"

namespace kelmora {

std::string range_list::input_form() const
{
    std::string text;
    for (const range& r : *this) {
        if (!text.empty())
            text += ',';
        text += r.input_form();
    }
    return text;
}

std::string range_list::to_string() const
{
    std::string text = "[";
    for (const range& r : *this) {
        // The opening bracket counts as one character, so only a longer text needs a separator.
        if (text.size() > 1)
            text += ' ';
        text += r.to_string();
    }
    return text + "]";
}

} // namespace kelmora

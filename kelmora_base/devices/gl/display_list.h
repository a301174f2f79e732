#pragma once

#include <map>
#include <vector>

namespace kelmora {

// Owns polymorphic entries: every non-null entry of `entries` is deleted once with the list.
// `keyed_entries` names entries by an unsigned key and owns none of them.
class display_list {
public:
    class list_entry {
    public:
        virtual ~list_entry() = default;
    };

    display_list() = default;
    display_list(const display_list&) = delete;
    display_list& operator=(const display_list&) = delete;
    ~display_list();

    std::vector<list_entry*> entries;
    std::map<unsigned int, list_entry*> keyed_entries;
};

} // namespace kelmora

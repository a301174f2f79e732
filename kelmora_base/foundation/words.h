#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelmora {

// A word list read from a dictionary file of one word a line, giving random words of a length
// range. Belongs to one thread at a time, the process-wide instance included.
class words_t {
public:
    // Reads the whole file. Throws std::runtime_error with the system's message when it cannot
    // be found or opened, "failed to read entire dictionary" when it cannot be read whole, and
    // "dictionary did not end with newline" when it is empty or its last line is not ended.
    explicit words_t(const std::string& path);
    words_t(const words_t&) = delete;
    words_t& operator=(const words_t&) = delete;
    ~words_t();

    // The list of "/usr/share/dict/words", read on first use and kept for the life of the
    // process; when reading throws, the next call tries again.
    static words_t& instance();
    static words_t* sWords;

    // A random word whose length lies in the range (see build_pointer_list); the list of each
    // range is built once. Throws std::runtime_error when no word has such a length.
    std::string random_word(unsigned min, unsigned max);
    // The words, in file order, of lengths low to high: low is min or 1 when min is 0, high is
    // max or 100 when max is 0, raised to low and capped at 100.
    std::unique_ptr<std::vector<const char*>> build_pointer_list(const std::pair<unsigned, unsigned>& range) const;

private:
    unsigned long text_size_ = 0;
    std::unique_ptr<char[]> text_;
    std::vector<const char*> words_;
    std::vector<unsigned> lengths_;
    std::map<std::pair<unsigned, unsigned>, std::unique_ptr<std::vector<const char*>>> lists_;
};

} // namespace kelmora

/*
 * Reads a dictionary into a single buffer, cuts it into C strings in place and draws random words
 * from lists filtered by length. The pointers in words_ and in the cached lists all point into
 * text_, so that buffer must stay unchanged as long as they are used. words_ and lengths_ run in
 * parallel, one entry per line of the file.
 */
#include "kelmora_base/foundation/words.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kelmora {

namespace {

constexpr unsigned kLongestWord = 100;
const char* const kDictionaryPath = "/usr/share/dict/words";

[[noreturn]] void throw_system_error(int error)
{
    char buffer[256] = {};
    // The GNU form returns the message, which may or may not be the buffer.
    const char* message = strerror_r(error, buffer, sizeof buffer);
    // The exception copies the message, so it may come from the local buffer.
    throw std::runtime_error(message);
}

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

words_t* words_t::sWords = nullptr;

words_t::words_t(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw_system_error(errno);
    text_size_ = static_cast<unsigned long>(info.st_size);
    // Checked before opening, so that a pipe or a device, which have no size, is not waited on.
    if (text_size_ == 0)
        throw std::runtime_error("dictionary did not end with newline");
    text_.reset(new char[text_size_]);
    std::unique_ptr<std::FILE, file_closer> file(std::fopen(path.c_str(), "r"));
    if (!file)
        throw_system_error(errno);
    // A file that has become shorter since its size was taken ends up here.
    if (std::fread(text_.get(), 1, text_size_, file.get()) < text_size_)
        throw std::runtime_error("failed to read entire dictionary");
    // This check is what guarantees that memchr below finds a newline for every line, the last
    // included.
    if (text_[text_size_ - 1] != '\n')
        throw std::runtime_error("dictionary did not end with newline");
    char* line = text_.get();
    char* const end = text_.get() + text_size_;
    while (line < end) {
        char* newline = static_cast<char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        *newline = '\0';
        // A blank line is stored too, with length 0; build_pointer_list never picks it because its
        // lower bound is at least 1.
        words_.push_back(line);
        lengths_.push_back(static_cast<unsigned>(newline - line));
        line = newline + 1;
    }
}

words_t::~words_t() = default;

words_t& words_t::instance()
{
    if (sWords == nullptr)
        sWords = new words_t(kDictionaryPath);
    return *sWords;
}

std::string words_t::random_word(unsigned min, unsigned max)
{
    const std::pair<unsigned, unsigned> range(min, max);
    auto found = lists_.find(range);
    // The key is the pair as passed, so (0, 0) and (1, 100) get separate lists with the same
    // words. An empty list is cached as well, and the same range then throws again without another
    // search.
    if (found == lists_.end())
        found = lists_.emplace(range, build_pointer_list(range)).first;
    const std::vector<const char*>& list = *found->second;
    if (list.empty()) {
        outputstringstream message;
        message << "no dictionary word has a length in the range (" << min << ", " << max << ')';
        throw std::runtime_error(message.str());
    }
    // Uses the C library's shared generator, which is not seeded here.
    return list[static_cast<std::size_t>(std::rand()) % list.size()];
}

std::unique_ptr<std::vector<const char*>> words_t::build_pointer_list(const std::pair<unsigned, unsigned>& range) const
{
    const unsigned low = range.first == 0 ? 1 : range.first;
    unsigned high = range.second == 0 ? kLongestWord : range.second;
    // Raising comes before capping: (5, 3) becomes 5 to 5, while (120, 0) becomes 120 to 100,
    // which no length satisfies, so the list is empty.
    high = std::min(std::max(high, low), kLongestWord);
    auto list = std::make_unique<std::vector<const char*>>();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (lengths_[i] >= low && lengths_[i] <= high)
            list->push_back(words_[i]);
    }
    return list;
}

} // namespace kelmora

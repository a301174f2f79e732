/*
 * Exercises a dictionary built from a word file: lists by length range, random picks, the errors
 * for unusable files and for ranges without a word, and the shared instance on the system word
 * list. File errors come from the constructor, range errors from random_word. The fixture writes
 * the small files the dictionaries are built from and gives each test a folder named after it.
 */
#include "kelmora_base/foundation/words.h"

#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using kelmora::words_t;

namespace {

// Dictionary files in a folder of the test's own, removed afterwards.
class WordsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name of a parameterised test contains a slash, so this can be a nested path, which
        // is why create_directories is used below.
        folder_ = std::filesystem::path(platform::testing::testRoot()) / "words"
            / (std::string(info->test_suite_name()) + "." + info->name());
        // A run that stopped before TearDown may have left files here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Binary mode writes each newline as one byte. The temporary stream closes at the end of its
    // statement, so the file is complete before its path is returned.
    std::string file(const std::string& text, const std::string& name = "words")
    {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path folder_;
};

// One character longer than the longest word that is listed, 100.
const std::string kLong(101, 'x');
// Lengths 1, 3, 0, 5, 101, 4, 5, 3, 100.
const std::string kDictionary = "a\nbee\n\nhello\n" + kLong + "\nfour\nworld\ncat\n" + std::string(100, 'y') + "\n";

// Copies the pointers into strings, since comparing the pointers would compare addresses and not
// text.
std::vector<std::string> strings(const std::vector<const char*>& list)
{
    return {list.begin(), list.end()};
}

struct RangeCase {
    unsigned min;
    unsigned max;
    std::vector<std::string> expected;
};

class WordsRange : public WordsFile, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(WordsRange, ListsTheWordsOfTheRangeInFileOrder)
{
    const words_t words(file(kDictionary));
    const RangeCase& c = GetParam();
    EXPECT_EQ(strings(*words.build_pointer_list({c.min, c.max})), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WordsRange,
                         ::testing::Values(
                             // 0 means 1 below and 100 above; longer words are never listed.
                             RangeCase{0, 0, {"a", "bee", "hello", "four", "world", "cat", std::string(100, 'y')}},
                             RangeCase{3, 4, {"bee", "four", "cat"}}, RangeCase{0, 3, {"a", "bee", "cat"}},
                             // A maximum below the minimum is raised to it.
                             RangeCase{5, 3, {"hello", "world"}}, RangeCase{50, 200, {std::string(100, 'y')}},
                             RangeCase{6, 99, {}}, RangeCase{101, 0, {}}));

TEST_F(WordsFile, RandomWordsHaveALengthInTheRange)
{
    words_t words(file(kDictionary));
    std::srand(1);
    std::set<std::string> seen;
    // The range 5 to 3 becomes 5 to 5, which leaves two words; with 200 draws it is very unlikely
    // that one of them is never picked.
    for (int i = 0; i < 200; ++i)
        seen.insert(words.random_word(5, 3));
    EXPECT_EQ(seen, (std::set<std::string>{"hello", "world"}));
    // The set is kept, so the range 1 to 3 adds its three words to the two found before.
    for (int i = 0; i < 200; ++i)
        seen.insert(words.random_word(0, 3));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "bee", "cat", "hello", "world"}));
}

TEST_F(WordsFile, NoWordInTheRangeThrows)
{
    // Lengths 0, 101 and 2: the empty line and the overlong word fit no range, so only "ab" can be
    // picked.
    words_t words(file("\n" + kLong + "\nab\n"));
    for (const auto& [min, max] : {std::pair(5u, 9u), std::pair(3u, 3u), std::pair(101u, 0u)}) {
        try {
            words.random_word(min, max);
            ADD_FAILURE() << "no exception for " << min << ", " << max;
        } catch (const std::runtime_error& e) {
            // The message repeats the arguments as they were given, (101, 0) for example, not the
            // adjusted range.
            EXPECT_EQ(std::string(e.what()),
                      "no dictionary word has a length in the range (" + std::to_string(min) + ", "
                          + std::to_string(max) + ")");
        }
    }
    // Asked again, the cached empty list throws again.
    EXPECT_THROW(words.random_word(3, 3), std::runtime_error);
    // Failed ranges do not affect one that has a word.
    EXPECT_EQ(words.random_word(2, 2), "ab");
}

std::string construction_error(const std::string& path)
{
    try {
        words_t words(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

TEST_F(WordsFile, BadFilesThrow)
{
    EXPECT_EQ(construction_error((folder_ / "missing").string()), "No such file or directory");
    EXPECT_EQ(construction_error(file("", "empty")), "dictionary did not end with newline");
    EXPECT_EQ(construction_error(file("one\ntwo", "unended")), "dictionary did not end with newline");
    // A folder exists, so the error comes from reading it and differs from that of a missing file.
    EXPECT_EQ(construction_error(folder_.string()), "failed to read entire dictionary");
}

// A pipe has no size: it is refused without waiting for a writer.
TEST_F(WordsFile, PipeIsRefusedWithoutBlocking)
{
    const std::string fifo = (folder_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(construction_error(fifo), "dictionary did not end with newline");
}

TEST(Words, InstanceReadsTheSystemWordList)
{
    if (!std::filesystem::exists("/usr/share/dict/words"))
        GTEST_SKIP() << "no /usr/share/dict/words (scripts/bootstrap installs it)";
    words_t& words = words_t::instance();
    // Repeated calls give the same object.
    EXPECT_EQ(&words, &words_t::instance());
    EXPECT_EQ(words_t::sWords, &words);
    EXPECT_EQ(words.random_word(5, 5).size(), 5u);
}

} // namespace

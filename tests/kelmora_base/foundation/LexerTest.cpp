/*
 * Runs a lexer over short in-memory texts and checks the token or the exception's text, the input
 * left over and the position. Table rows carry an operation, a callable that drives one lexer and
 * turns its outcome into a string, so a single parameterized test can cover reads with different
 * return types. That test then drains the lexer to show exactly what the operation consumed. The
 * tests after the table need several steps on one lexer: backing out under small unget limits, the
 * good flag, skipping lines and comments, and reading back a printed range list.
 */
#include "kelmora_base/foundation/lexer.h"

#include "tests/support/CaseNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

using Operation = std::function<std::string(lexer&)>;

// Line and column both count from 1 and point at the next character to read, so a fresh lexer
// gives "1:1" and one that has read "a" gives "1:2".
std::string position(const lexer& lex)
{
    return std::to_string(lex.line()) + ":" + std::to_string(lex.column());
}

std::string unsigned_int(lexer& lex)
{
    unsigned u = 0;
    return lex.read_unsigned_int(u) ? std::to_string(u) : "false";
}

// Wraps a bool-returning string read, passed as a member pointer. The string starts as "unchanged"
// so that the result also shows what a failed read does to its output: the "not quoted" row
// expects "false []", which means the output is emptied even on failure. The brackets keep an
// empty string visible.
Operation string_read(bool (lexer::*read)(std::string&))
{
    return [read](lexer& lex) {
        std::string s = "unchanged";
        const bool ok = (lex.*read)(s);
        return ok ? "[" + s + "]" : "false [" + s + "]";
    };
}

Operation sequence(const std::string& seq)
{
    // Captures seq by value, because the operation is kept in the table long after the argument is
    // gone.
    return [seq](lexer& lex) { return lex.read_sequence(seq) ? std::string("true") : std::string("false"); };
}

// Sets the limit before reading, so the history is bounded as it grows. The rows expect one
// character more than the limit to be available: with a limit of 10, eleven ungets return to 1:1
// and the twelfth throws. A get that meets the end adds nothing to the history, so after three
// gets on "ab" one unget gives back the "b".
Operation gets_then_ungets(unsigned limit, unsigned gets, unsigned ungets)
{
    return [=](lexer& lex) {
        lex.set_unget_limit(limit);
        for (unsigned i = 0; i < gets; ++i)
            lex.get();
        for (unsigned i = 0; i < ungets; ++i)
            lex.unget();
        return position(lex);
    };
}

// Lowers the limit after reading, which cuts the existing history to exactly that many characters.
// Five gets reach column 6; with a limit of 3, three ungets go back to column 3 and the fourth
// throws there.
Operation gets_then_limit_then_ungets(unsigned gets, unsigned limit, unsigned ungets)
{
    return [=](lexer& lex) {
        for (unsigned i = 0; i < gets; ++i)
            lex.get();
        lex.set_unget_limit(limit);
        for (unsigned i = 0; i < ungets; ++i)
            lex.unget();
        return position(lex);
    };
}

// A value above 4294967295 counts as no number: the read returns false and puts every digit back,
// so "4294967296x" is left whole. Leading zeros do not count towards the size.
const Operation kUnsignedInt = unsigned_int;
const Operation kExpectUnsignedInt = [](lexer& lex) { return std::to_string(lex.expect_unsigned_int()); };
const Operation kSymbol = string_read(&lexer::read_symbol);
const Operation kExpectSymbol = [](lexer& lex) { return lex.expect_symbol(); };
// The first read takes the whole input "a" and ignores its result. The second then fails with
// "Unexpected end of file", whereas a fresh lexer on empty input fails with "Symbol expected",
// since nothing has run into the end before.
const Operation kSymbolTwice = [](lexer& lex) {
    std::string s;
    lex.read_symbol(s);
    return lex.expect_symbol();
};
// An unquoted string also swallows the blank that ends it: "abc def" leaves "def", while a symbol
// read from "_a9 b" leaves " b".
const Operation kUnquoted = string_read(&lexer::read_unquoted_string);
const Operation kExpectUnquoted = [](lexer& lex) { return lex.expect_unquoted_string(); };
// Escapes take a bounded number of digits: "\x414" is 0x41 and then a plain "4", giving "A4", and
// "\1011" is octal 101 and then "1", giving "A1". An octal value over one byte keeps its low byte,
// so "\777", which is 511, gives 255.
const Operation kQuoted = string_read(&lexer::read_quoted_string);
const Operation kExpectQuoted = [](lexer& lex) { return "[" + lex.expect_quoted_string() + "]"; };
// Passing true also accepts an unquoted word. A quoted empty string still counts as a string, so
// it must give "[]" and not "false".
const Operation kStringOrWord = [](lexer& lex) {
    std::string s;
    return lex.read_string(s, true) ? "[" + s + "]" : std::string("false");
};
const Operation kExpectQuotedOnly = [](lexer& lex) { return lex.expect_string(false); };
// A range prints as start and length, and both ends are included: "5-7" has length 7 - 5 + 1 = 3.
// "0-4294967295" would need a length of 4294967296, one more than an unsigned int holds, hence
// "Range too long". Errors about the range as a whole are raised after both numbers are consumed,
// so nothing is left to read.
const Operation kRange = [](lexer& lex) { return lex.expect_range().to_string(); };
const Operation kRangeList = [](lexer& lex) { return lex.expect_range_list().to_string(); };
// The result is the index of the matching word in the list, so "off" gives 1.
const Operation kOnOff = [](lexer& lex) { return std::to_string(lex.expect_sequence_enumeration({"on", "off"})); };
const Operation kLeftBrace = [](lexer& lex) {
    lex.expect_left_brace();
    return std::string("{");
};
const Operation kRightBrace = [](lexer& lex) { return lex.read_right_brace() ? std::string("}") : "false"; };
const Operation kSequenceAbc = [](lexer& lex) {
    lex.expect_sequence("abc");
    return std::string("abc");
};
// The last argument caps the token's length: "12345" gives "12" and leaves "345".
const Operation kTwoDigits = [](lexer& lex) {
    std::string s;
    return lex.read_token(s, "0123456789", 2) ? s : "false";
};
// Records the position after each of two gets and after one unget. Taking back a line end has to
// restore the column of the line before: for "a\nb" the trace is 1:2, 2:1 and then 1:2 again.
const Operation kLineEndUngot = [](lexer& lex) {
    std::string trace;
    for (int i = 0; i < 2; ++i) {
        lex.get();
        trace += position(lex) + " ";
    }
    lex.unget();
    return trace + position(lex);
};

struct LexerCase {
    const char* name;
    std::string input;
    // Copied to the lexer's hash_comments. When it is set, blanks and comments before a token are
    // skipped; when it is not, even a single leading blank makes a number read fail.
    bool comments;
    Operation operation;
    // The token, "false", or "error: " and the exception's text.
    std::string result;
    // What the lexer reads afterwards.
    std::string rest;
};

const std::vector<LexerCase>& lexerCases()
{
    // Built on the first call and then shared. The rows copy the operation objects defined above,
    // so those must be initialized by then.
    static const std::vector<LexerCase> cases = {
        // Unsigned integers.
        {"blank before a number", " 42", false, kUnsignedInt, "false", " 42"},
        {"blank skipped with comments", " 42 x", true, kUnsignedInt, "42", " x"},
        {"comment line before a number", "# note\n7", true, kUnsignedInt, "7", ""},
        {"comments before a number", "  # a\n\t# b\n  7,", true, kUnsignedInt, "7", ","},
        {"only a comment", "# note", true, kUnsignedInt, "false", ""},
        {"largest unsigned", "4294967295 ", false, kUnsignedInt, "4294967295", " "},
        {"one past the largest", "4294967296x", false, kUnsignedInt, "false", "4294967296x"},
        {"eleven digits", "99999999999", false, kUnsignedInt, "false", "99999999999"},
        {"eleven digits before more", "99999999999x", false, kUnsignedInt, "false", "99999999999x"},
        {"thirty digits", std::string(30, '9') + "!", false, kUnsignedInt, "false", std::string(30, '9') + "!"},
        {"leading zeros", "00000000000000042;", false, kUnsignedInt, "42", ";"},
        {"no digits", "x1", false, kExpectUnsignedInt, "error: unsigned int expected. Line: 1 Column: 1", "x1"},
        {"too large expected", "\n4294967296", true, kExpectUnsignedInt,
         "error: unsigned int expected. Line: 2 Column: 1", "4294967296"},
        // Symbols and tokens.
        {"symbol", "_a9 b", false, kSymbol, "[_a9]", " b"},
        {"symbol cannot start with a digit", "9a", false, kExpectSymbol, "error: Symbol expected. Line: 1 Column: 1",
         "9a"},
        {"no symbol in nothing", "", false, kExpectSymbol, "error: Symbol expected. Line: 1 Column: 1", ""},
        {"symbol after the end", "a", false, kSymbolTwice, "error: Unexpected end of file. Line: 1 Column: 2", ""},
        {"token of at most two", "12345", false, kTwoDigits, "12", "345"},
        // Unquoted strings.
        {"unquoted string", "abc def", false, kUnquoted, "[abc]", "def"},
        {"unquoted string to the end", "a\"b", false, kUnquoted, "[a\"b]", ""},
        {"no unquoted string", "", false, kExpectUnquoted, "error: unquoted string expected. Line: 1 Column: 1", ""},
        // Quoted strings and escapes.
        {"escapes", "\"\\n\\x41\\101\" x", false, kQuoted, "[\nAA]", " x"},
        {"simple escapes", "\"\\\"\\'\\\\\\a\\b\\f\\r\\t\\v\"", false, kQuoted, "[\"'\\\a\b\f\r\t\v]", ""},
        {"nul escape", "\"a\\0b\"", false, kQuoted, std::string("[a\0b]", 5), ""},
        {"hex escape of two digits", "\"\\x414\"", false, kQuoted, "[A4]", ""},
        {"hex escape of one digit", "\"\\x9g\"", false, kQuoted, "[\tg]", ""},
        {"octal escape of three digits", "\"\\1011\"", false, kQuoted, "[A1]", ""},
        {"octal escape low byte", "\"\\777\"", false, kQuoted, "[\xff]", ""},
        {"unknown escape", "\"\\q\"", false, kQuoted, "error: Unknown escape sequence: \\q Line: 1 Column: 4", "\""},
        {"hex escape without digits", "\"\\xg\"", false, kQuoted,
         "error: hexadecimal character literal expected. Line: 1 Column: 4", "g\""},
        {"octal escape starting with 8", "\"\\8\"", false, kQuoted,
         "error: octal character literal expected. Line: 1 Column: 3", "8\""},
        {"backslash at the end", "\"ab\\", false, kQuoted, "error: Unexpected end of file. Line: 1 Column: 5", ""},
        {"unterminated on its third line", "\n\n\"abc", true, kExpectQuoted,
         "error: Unexpected end of file. Line: 3 Column: 5", ""},
        {"unterminated over lines", "\"a\nb\nc", false, kQuoted, "error: Unexpected end of file. Line: 3 Column: 2",
         ""},
        {"not quoted", "abc", false, kQuoted, "false []", "abc"},
        {"quoted expected", "abc", false, kExpectQuoted, "error: quoted string expected. Line: 1 Column: 1", "abc"},
        {"empty quoted string", "\"\" next", false, kExpectQuoted, "[]", " next"},
        {"empty quoted string is a string", "\"\" next", false, kStringOrWord, "[]", " next"},
        {"word when unquoted allowed", "word next", false, kStringOrWord, "[word]", "next"},
        {"string expected", "abc", false, kExpectQuotedOnly, "error: string expected. Line: 1 Column: 1", "abc"},
        // Sequences and braces.
        {"sequence mismatch", "abd", false, kSequenceAbc, "error: \"abc\" expected. Line: 1 Column: 1", "abd"},
        {"sequence cut short", "ab", false, kSequenceAbc, "error: \"abc\" expected. Line: 1 Column: 1", "ab"},
        {"long sequence failing late", "abcdefghijklmnoX", false, sequence("abcdefghijklmnop"), "false",
         "abcdefghijklmnoX"},
        {"long sequence", "abcdefghijklmnop!", false, sequence("abcdefghijklmnop"), "true", "!"},
        {"empty sequence", "x", false, sequence(""), "true", "x"},
        {"left brace", "x", false, kLeftBrace, "error: \"{\" expected. Line: 1 Column: 1", "x"},
        {"right brace after a comment", "# c\n }", true, kRightBrace, "}", ""},
        {"enumeration", "off", false, kOnOff, "1", ""},
        {"enumeration mismatch", "of", false, kOnOff, "error: Expected one of:\"on\" \"off\"  Line: 1 Column: 1", "of"},
        // Ranges.
        {"single range", "5", false, kRange, "[location:5 length:1]", ""},
        {"range", "5-7,", false, kRange, "[location:5 length:3]", ","},
        {"reversed range", "5-3", false, kRange,
         "error: Range end must be greater than or equal to range start. Line: 1 Column: 4", ""},
        {"whole range", "0-4294967294", false, kRange, "[location:0 length:4294967295]", ""},
        {"range too long", "0-4294967295", false, kRange, "error: Range too long. Line: 1 Column: 13", ""},
        {"range without a start", "-3", false, kRange, "error: unsigned int expected. Line: 1 Column: 1", "-3"},
        {"range without an end", "5-x", false, kRange, "error: unsigned int expected. Line: 1 Column: 3", "x"},
        {"range list", "1,4-6 7", false, kRangeList, "[[location:1 length:1] [location:4 length:3]]", " 7"},
        {"range list with comments", "1 ,\n# c\n 4-6", true, kRangeList,
         "[[location:1 length:1] [location:4 length:3]]", ""},
        {"range list ending in a comma", "1,", false, kRangeList, "error: unsigned int expected. Line: 1 Column: 3",
         ""},
        // Characters, history and position.
        {"eleven ungets", "abcdefghijkl", false, gets_then_ungets(10, 11, 11), "1:1", "abcdefghijkl"},
        {"twelfth unget", "abcdefghijkl", false, gets_then_ungets(10, 11, 12),
         "error: Cannot unget any more characters. Line: 1 Column: 1", "abcdefghijkl"},
        {"limit of three", "abcdefg", false, gets_then_limit_then_ungets(5, 3, 4),
         "error: Cannot unget any more characters. Line: 1 Column: 3", "cdefg"},
        {"unget after the end", "ab", false, gets_then_ungets(10, 3, 1), "1:2", "b"},
        {"ungot line end", "a\nb", false, kLineEndUngot, "1:2 2:1 1:2", "\nb"},
    };
    return cases;
}

void PrintTo(const LexerCase& c, std::ostream* out)
{
    *out << c.name;
}

class LexerCases : public ::testing::TestWithParam<LexerCase> {};

// Checks the outcome and the remaining input together, because a read that reports the right
// failure could still have lost characters.
TEST_P(LexerCases, ReadsTheTokenOrFailsWithThePosition)
{
    const LexerCase& c = GetParam();
    std::istringstream in(c.input);
    lexer lex(in);
    // Has to be set before the operation runs, as it decides whether leading blanks are skipped.
    lex.hash_comments = c.comments;
    std::string result;
    try {
        result = c.operation(lex);
    } catch (const std::runtime_error& e) {
        // Turns the exception into an ordinary result, so failing rows are compared like the
        // others. The lexer stays usable after the throw and is drained below.
        result = std::string("error: ") + e.what();
    }
    EXPECT_EQ(result, c.result);
    std::string rest;
    // At the end get() returns 0, which could also be a character of the input, so only good() can
    // tell them apart, and only after the get. An operation that ran into the end and did not back
    // out leaves good() false, which gives an empty rest.
    for (;;) {
        const char ch = static_cast<char>(lex.get());
        if (!lex.good())
            break;
        rest += ch;
    }
    EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Table, LexerCases, ::testing::ValuesIn(lexerCases()), testsupport::NameOfCase());

TEST(Lexer, FailedReadsBackOutWhateverTheUngetLimit)
{
    // All three limits are smaller than the number of characters the failing reads below must put
    // back, so a read that relied on the ordinary history would lose input.
    for (unsigned limit : {0u, 1u, 3u}) {
        SCOPED_TRACE(limit);
        std::istringstream in("4294967296 abcdX 12");
        lexer lex(in);
        lex.set_unget_limit(limit);
        unsigned u = 0;
        // The value is one past the largest unsigned, so all ten digits have to be returned.
        EXPECT_FALSE(lex.read_unsigned_int(u));
        EXPECT_EQ(position(lex), "1:1");
        // Takes the ten digits and the blank after them, eleven characters, which is why the next
        // position is column 12.
        EXPECT_EQ(lex.expect_unquoted_string(), "4294967296");
        // Fails only at the "X", after four matching characters, and must return to where it
        // began.
        EXPECT_FALSE(lex.read_sequence("abcde"));
        EXPECT_EQ(position(lex), "1:12");
        EXPECT_TRUE(lex.read_sequence("abcdX "));
        EXPECT_EQ(lex.expect_unsigned_int(), 12u);
        // The history is bounded again once the read is over: the limit, and the last character
        // read beyond it.
        for (unsigned i = 0; i <= limit; ++i)
            lex.unget();
        EXPECT_THROW(lex.unget(), std::runtime_error);
    }
}

TEST(Lexer, GoodState)
{
    std::istringstream in("a");
    lexer lex(in);
    EXPECT_TRUE(lex.good());
    EXPECT_EQ(lex.get(), 'a');
    // Reading past the end gives 0 and clears the good flag, but does not move the position.
    EXPECT_EQ(lex.get(), 0);
    EXPECT_FALSE(lex.good());
    EXPECT_EQ(position(lex), "1:2");
    // Only the flag is set here; the input is still at its end.
    lex.set_good(true);
    EXPECT_TRUE(lex.good());
    lex.set_good(false);
    EXPECT_FALSE(lex.good());
    EXPECT_EQ(lex.get(), 0);
    EXPECT_THROW(lex.expect_good(), std::runtime_error);
    // Gives back the "a" although two gets failed in between, so failed gets leave no trace in the
    // history. It also makes the lexer good again.
    lex.unget();
    EXPECT_TRUE(lex.good());
    EXPECT_EQ(lex.get(), 'a');
}

TEST(Lexer, SkipsLinesAndComments)
{
    std::istringstream in("one\ntwo\n  # three\n\n# four\n five");
    lexer lex(in);
    EXPECT_TRUE(lex.skip_to_next_line());
    EXPECT_EQ(position(lex), "2:1");
    EXPECT_TRUE(lex.skip_to_next_line());
    EXPECT_EQ(position(lex), "3:1");
    // Passes the blanks before the "#", the comment and its line end, so it stops at the start of
    // the next line.
    EXPECT_TRUE(lex.skip_hash_comment());
    EXPECT_EQ(position(lex), "4:1");
    lex.skip_comments(); // off: nothing
    EXPECT_EQ(position(lex), "4:1");
    lex.hash_comments = true;
    lex.skip_comments();
    // Passes the empty fourth line, the comment on the fifth and the blank that opens the sixth,
    // and stops at the "f".
    EXPECT_EQ(position(lex), "6:2");
    EXPECT_FALSE(lex.skip_hash_comment());
    EXPECT_EQ(lex.expect_symbol(), "five");
    // The symbol was the last text of the input, so there is no further line to move to.
    EXPECT_FALSE(lex.skip_to_next_line());
}

TEST(Lexer, WhiteSpaceIsTheSixCharactersOfTheCLocale)
{
    std::istringstream in(" \t\n\v\f\r\xa0x");
    lexer lex(in);
    lex.skip_whitespace();
    // 0xA0 is the no-break space in Latin-1. Some locales class it as a space, but here it must
    // stop the skipping.
    EXPECT_EQ(lex.get(), static_cast<char>('\xa0'));
    EXPECT_TRUE(lexer::contains("abc", 'b'));
    EXPECT_FALSE(lexer::contains("abc", 'd'));
}

TEST(Lexer, RangeListReadsBackItsInputForm)
{
    // Each range is a start and a length. The list covers two extremes: a single location at the
    // largest unsigned, and the greatest length, which from 1 ends at 1 + 4294967295 - 1 =
    // 4294967295.
    const range_list list{{0, 1}, {7, 3}, {4294967295u, 1}, {1, 4294967295u}, {5, 0}};
    std::istringstream in(list.input_form());
    lexer lex(in);
    const range_list read = lex.expect_range_list();
    ASSERT_EQ(read.size(), list.size());
    // Stops before the last entry, the empty range, since that one does not survive the round trip
    // and is checked separately.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        EXPECT_EQ(read[i], list[i]);
    EXPECT_EQ(read.back(), range(5, 1)); // an empty range reads back as one location
}

} // namespace

/*
 * Reads tokens from a character stream while tracking line and column. Reading goes through get(),
 * which records each character with its position, and unget(), which moves it to a second stack
 * that get() empties before it touches the stream again. As a rule a read method reports a missing
 * token by returning false, which its expect method turns into an exception carrying the position;
 * ranges and an opened quoted string throw from the read method itself. Reads that may fail after
 * several characters take a hold, so that history beyond the unget limit stays available to
 * back_out().
 */
#include "kelmora_base/foundation/lexer.h"

#include "kelmora_base/foundation/inputstringstream.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <limits>

namespace kelmora {

namespace {

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kDigits = "0123456789";
// Built from the constants above, so the order of these definitions matters: they are initialized
// from top to bottom.
const std::string kHexDigits = kDigits + "abcdefABCDEF";
const std::string kOctalDigits = "01234567";
const std::string kSymbolStart = kLetters + "_";
const std::string kSymbolChars = kSymbolStart + kDigits;
const std::string kLeftBrace = "{";
const std::string kRightBrace = "}";
// The C locale's white space, whatever the process locale.
const std::string kWhitespace = " \t\n\v\f\r";

constexpr char kQuote = '"';
constexpr char kBackslash = '\\';
constexpr char kNewline = '\n';
constexpr char kComment = '#';

unsigned number_from(const std::string& digits, std::ios_base& (*base)(std::ios_base&))
{
    inputstringstream in(digits);
    unsigned value = 0;
    in >> base >> value;
    return value;
}

} // namespace

// Keeps the history that trimming would drop while a read may still back out.
class lexer::hold {
public:
    explicit hold(lexer& lex) : lex_(lex) { ++lex_.hold_depth_; }
    ~hold()
    {
        // Holds are counted so that they can nest; the kept history goes only when the outermost
        // one ends.
        if (--lex_.hold_depth_ == 0)
            lex_.held_.clear();
    }
    hold(const hold&) = delete;
    hold& operator=(const hold&) = delete;

private:
    lexer& lex_;
};

lexer::lexer(std::istream& in) : in_(in)
{
}

bool lexer::good() const
{
    // End of input alone makes this false, since any set bit counts.
    return in_.rdstate() == std::ios_base::goodbit;
}

void lexer::set_good(bool good)
{
    if (good)
        in_.clear();
    else
        in_.setstate(std::ios_base::eofbit | std::ios_base::failbit);
}

int lexer::get()
{
    if (!good())
        return 0;
    char c = 0;
    if (unget_stack_.empty()) {
        const std::istream::int_type read = in_.get();
        // Tested again because the end only shows on the attempt to read past it. The 0 returned
        // then can also be a real character, so callers check good().
        if (!good())
            return 0;
        c = std::istream::traits_type::to_char_type(read);
    } else {
        c = unget_stack_.back().c;
        unget_stack_.pop_back();
    }
    // Trimmed before the push, so the newest character can be put back even with an unget limit of
    // 0.
    trim_get_stack();
    get_stack_.push_back({c, line_, column_});
    if (c == kNewline) {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    return c;
}

void lexer::skip()
{
    get();
}

void lexer::unget()
{
    if (get_stack_.empty())
        throw error("Cannot unget any more characters.");
    const gotchar_t last = get_stack_.back();
    get_stack_.pop_back();
    line_ = last.line;
    column_ = last.column;
    unget_stack_.push_back(last);
    // After a read past the end the stream is not good; clearing it lets get() return the
    // characters put back.
    in_.clear();
}

void lexer::unget(unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        unget();
}

void lexer::back_out(std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // Once the normal history runs out, the newest held character moves back so that unget()
        // finds it. held_ is in reading order, hence the back.
        if (get_stack_.empty() && !held_.empty()) {
            get_stack_.push_front(held_.back());
            held_.pop_back();
        }
        unget();
    }
}

void lexer::set_unget_limit(unsigned limit)
{
    unget_limit_ = limit;
    trim_get_stack();
}

void lexer::trim_get_stack()
{
    while (get_stack_.size() > unget_limit_) {
        if (hold_depth_ > 0)
            held_.push_back(get_stack_.front());
        get_stack_.pop_front();
    }
}

void lexer::skip_whitespace()
{
    if (!good())
        return;
    for (;;) {
        const char c = static_cast<char>(get());
        if (!good())
            return;
        if (!contains(kWhitespace, c)) {
            unget();
            return;
        }
    }
}

bool lexer::skip_to_next_line()
{
    // Column 1 marks that a newline was just read. Reading first matters at the start of a line,
    // where the test would already hold.
    do
        skip();
    while (good() && column_ != 1);
    return good();
}

bool lexer::skip_hash_comment()
{
    if (!good())
        return false;
    skip_whitespace();
    if (!good())
        return false;
    if (get() != kComment) {
        // Only this character goes back; white space before it stays consumed.
        unget();
        return false;
    }
    skip_to_next_line();
    return true;
}

void lexer::skip_comments()
{
    // With hash_comments off nothing is skipped, not even white space.
    while (hash_comments && skip_hash_comment()) {}
}

bool lexer::contains(const std::string& set, char c)
{
    return set.find(c) != std::string::npos;
}

bool lexer::read_token(std::string& s, const std::string& first, const std::string& rest, unsigned max)
{
    s.clear();
    skip_comments();
    // A max of 0 means no limit. A token cut off by the end of input still counts, but leaves
    // good() false.
    while (max == 0 || s.size() < max) {
        const char c = static_cast<char>(get());
        if (!good())
            break;
        if (!contains(s.empty() ? first : rest, c)) {
            unget();
            break;
        }
        s += c;
    }
    return !s.empty();
}

bool lexer::read_token(std::string& s, const std::string& chars, unsigned max)
{
    return read_token(s, chars, chars, max);
}

bool lexer::read_symbol(std::string& s)
{
    return read_token(s, kSymbolStart, kSymbolChars, 0);
}

std::string lexer::expect_symbol()
{
    expect_good();
    std::string s;
    if (!read_symbol(s))
        throw expect_error("Symbol");
    return s;
}

bool lexer::read_unquoted_string(std::string& s)
{
    s.clear();
    skip_comments();
    for (;;) {
        const char c = static_cast<char>(get());
        // The white space that ends the string is consumed, not put back: after "ab cd" gives
        // "ab", the next character is c.
        if (!good() || contains(kWhitespace, c))
            break;
        s += c;
    }
    return !s.empty();
}

std::string lexer::expect_unquoted_string()
{
    std::string s;
    if (!read_unquoted_string(s))
        throw expect_error("unquoted string");
    return s;
}

bool lexer::read_unsigned_int(unsigned& u)
{
    hold keep(*this);
    std::string digits;
    if (!read_token(digits, kDigits, 0))
        return false;
    inputstringstream in(digits + " ");
    unsigned value = 0;
    in >> value;
    // With nothing but digits read, failure means the value exceeds unsigned. All the digits go
    // back, which may be more than the unget limit and is why the hold is there.
    if (in.fail()) {
        back_out(digits.size());
        return false;
    }
    u = value;
    return true;
}

unsigned lexer::expect_unsigned_int()
{
    unsigned u = 0;
    if (!read_unsigned_int(u))
        throw expect_error("unsigned int");
    return u;
}

bool lexer::read_sequence(const std::string& seq)
{
    hold keep(*this);
    skip_comments();
    std::size_t read = 0;
    for (const char expected : seq) {
        const char c = static_cast<char>(get());
        // Counts the characters really taken, the mismatch included: "->" against "-x" puts two
        // back, while hitting the end adds none.
        if (good())
            ++read;
        if (!good() || c != expected) {
            back_out(read);
            return false;
        }
    }
    return true;
}

void lexer::expect_sequence(const std::string& seq)
{
    if (!read_sequence(seq))
        throw expect_sequence_error(seq);
}

bool lexer::read_left_brace()
{
    return read_sequence(kLeftBrace);
}

void lexer::expect_left_brace()
{
    expect_sequence(kLeftBrace);
}

bool lexer::read_right_brace()
{
    return read_sequence(kRightBrace);
}

void lexer::expect_right_brace()
{
    expect_sequence(kRightBrace);
}

bool lexer::read_sequence_enumeration(const std::vector<std::string>& seqs, unsigned& index)
{
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        // The first match wins, so a longer sequence must come before its own prefix: {"a", "ab"}
        // on "ab" gives 0.
        if (read_sequence(seqs[i])) {
            index = static_cast<unsigned>(i);
            return true;
        }
    }
    return false;
}

unsigned lexer::expect_sequence_enumeration(const std::vector<std::string>& seqs)
{
    unsigned index = 0;
    if (read_sequence_enumeration(seqs, index))
        return index;
    outputstringstream text;
    text << "Expected one of:";
    for (const std::string& seq : seqs)
        text << kQuote << seq << kQuote << ' ';
    throw error(text.str());
}

bool lexer::read_range(range& r)
{
    // Throws if no number is there, so the result is true whenever the method returns.
    const unsigned first = expect_unsigned_int();
    if (!read_sequence("-")) {
        r = range(first, 1);
        return true;
    }
    const unsigned last = expect_unsigned_int();
    if (first > last)
        throw error("Range end must be greater than or equal to range start.");
    // The count last - first + 1 would wrap to 0 here. Ordinary input such as 3-7 gives range(3,
    // 5).
    if (first == 0 && last == std::numeric_limits<unsigned>::max())
        throw error("Range too long.");
    r = range(first, last - first + 1);
    return true;
}

range lexer::expect_range()
{
    range r;
    read_range(r);
    return r;
}

bool lexer::read_range_list(range_list& list)
{
    list.clear();
    // After a comma another range must follow, or read_range() throws.
    do {
        range r;
        read_range(r);
        list.push_back(r);
    } while (read_sequence(","));
    return true;
}

range_list lexer::expect_range_list()
{
    range_list list;
    read_range_list(list);
    return list;
}

bool lexer::read_quoted_string(std::string& s)
{
    s.clear();
    skip_comments();
    const char open = static_cast<char>(get());
    if (!good())
        return false;
    if (open != kQuote) {
        unget();
        return false;
    }
    for (;;) {
        char c = static_cast<char>(get());
        // Once the opening quote is read, an early end throws rather than returning false.
        expect_good();
        if (c == kQuote)
            return true;
        if (c == kBackslash)
            c = get_escaped_char();
        s += c;
    }
}

std::string lexer::expect_quoted_string()
{
    std::string s;
    if (!read_quoted_string(s))
        throw expect_error("quoted string");
    return s;
}

bool lexer::read_string(std::string& s, bool allow_unquoted)
{
    // A quoted read that meets another character first puts it back, so the unquoted read starts
    // at the same place.
    return read_quoted_string(s) || (allow_unquoted && read_unquoted_string(s));
}

std::string lexer::expect_string(bool allow_unquoted)
{
    std::string s;
    if (!read_string(s, allow_unquoted))
        throw expect_error("string");
    return s;
}

char lexer::get_escaped_char()
{
    const char c = static_cast<char>(get());
    expect_good();
    switch (c) {
    case '"':
    case '\'':
    case '\\':
        return c;
    case '0':
        return '\0';
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case 'x':
        return get_escaped_hex_char();
    default:
        break;
    }
    if (c >= '1' && c <= '9') {
        // The digit already read is part of the code, so it goes back to be read again with the
        // rest.
        unget();
        return get_escaped_octal_char();
    }
    outputstringstream text;
    text << "Unknown escape sequence: " << kBackslash << c;
    throw error(text.str());
}

char lexer::get_escaped_hex_char()
{
    std::string digits;
    if (!read_token(digits, kHexDigits, 2))
        throw expect_error("hexadecimal character literal");
    return static_cast<char>(number_from(digits, std::hex) & 0xFF);
}

char lexer::get_escaped_octal_char()
{
    std::string digits;
    // An 8 or 9 after the backslash is no octal digit: the error stands before it.
    if (!read_token(digits, kOctalDigits, 3))
        throw expect_error("octal character literal");
    // Three octal digits reach 511, so the mask keeps the low 8 bits: 101 gives 65, 777 gives 255.
    return static_cast<char>(number_from(digits, std::oct) & 0xFF);
}

std::runtime_error lexer::error(const std::string& message) const
{
    // The position is that of the next character to be read; the caller does the throwing.
    outputstringstream text;
    text << message << " Line: " << line_ << " Column: " << column_;
    return std::runtime_error(text.str());
}

void lexer::expect_good() const
{
    if (!good())
        throw error("Unexpected end of file.");
}

std::runtime_error lexer::expect_error(const std::string& what) const
{
    return error(what + " expected.");
}

std::runtime_error lexer::expect_sequence_error(const std::string& seq) const
{
    return expect_error(kQuote + seq + kQuote);
}

} // namespace kelmora

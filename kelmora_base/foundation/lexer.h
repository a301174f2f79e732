#pragma once

#include "kelmora_base/foundation/range.h"
#include "kelmora_base/foundation/range_list.h"

#include <cstdint>
#include <deque>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelmora {

// Reads tokens from a stream one character at a time, keeping the line and column of the next
// character and a bounded history of the characters read, so that characters can be put back.
//
// Every read_* returns whether it read a token and, when it fails, leaves the input as it was
// (apart from skipped comments and white space, the white space that ends an unquoted string);
// read_range and read_range_list throw instead. Every expect_* returns the token or throws
// std::runtime_error whose text ends with " Line: n Column: m". A failed read backs out however
// many characters it took, whatever the unget limit.
class lexer {
public:
    struct gotchar_t {
        char c;
        std::uint32_t line;
        std::uint32_t column;
    };

    // The stream must outlive the lexer.
    explicit lexer(std::istream& in);

    // While on, every token read first skips white space and "#" comment lines.
    bool hash_comments = false;

    std::uint32_t line() const { return line_; }
    std::uint32_t column() const { return column_; }
    unsigned unget_limit() const { return unget_limit_; }

    bool good() const;
    // true clears the stream's state; false sets its end-of-file and failure flags.
    void set_good(bool good);

    // The next character; 0 when not good.
    int get();
    void skip();
    // Puts the last character back; throws "Cannot unget any more characters." when the
    // history is empty.
    void unget();
    void unget(unsigned n);
    void set_unget_limit(unsigned limit);
    void trim_get_stack();

    // Skips blank, tab, newline, vertical tab, form feed and carriage return.
    void skip_whitespace();
    // Skips through the next line end; returns good().
    bool skip_to_next_line();
    // Skips white space and one "#" comment line; whether there was one.
    bool skip_hash_comment();
    void skip_comments();

    static bool contains(const std::string& set, char c);

    bool read_unquoted_string(std::string& s);
    std::string expect_unquoted_string();
    // A double-quoted string with C escapes; "" is the empty string.
    bool read_quoted_string(std::string& s);
    std::string expect_quoted_string();
    bool read_string(std::string& s, bool allow_unquoted);
    std::string expect_string(bool allow_unquoted);
    // Decimal, 0..4294967295.
    bool read_unsigned_int(unsigned& u);
    unsigned expect_unsigned_int();
    bool read_symbol(std::string& s);
    std::string expect_symbol();
    // The first character from first, the later ones from rest, at most max (0 = no limit).
    bool read_token(std::string& s, const std::string& first, const std::string& rest, unsigned max);
    bool read_token(std::string& s, const std::string& chars, unsigned max);
    bool read_sequence(const std::string& seq);
    void expect_sequence(const std::string& seq);
    bool read_left_brace();
    void expect_left_brace();
    bool read_right_brace();
    void expect_right_brace();
    bool read_sequence_enumeration(const std::vector<std::string>& seqs, unsigned& index);
    unsigned expect_sequence_enumeration(const std::vector<std::string>& seqs);
    // "5" or "5-7"; throws when the number is missing, the end comes before the start or the
    // range is longer than 4294967295.
    bool read_range(range& r);
    range expect_range();
    // Ranges separated by ",".
    bool read_range_list(range_list& list);
    range_list expect_range_list();

    // message, " Line: ", the line, " Column: ", the column.
    std::runtime_error error(const std::string& message) const;
    // Throws "Unexpected end of file." when not good.
    void expect_good() const;
    std::runtime_error expect_error(const std::string& what) const;
    std::runtime_error expect_sequence_error(const std::string& seq) const;

private:
    class hold;

    char get_escaped_char();
    char get_escaped_hex_char();
    char get_escaped_octal_char();
    // Puts back n characters read inside a hold, also those beyond the unget limit.
    void back_out(std::size_t n);

    std::deque<gotchar_t> get_stack_;
    std::deque<gotchar_t> unget_stack_;
    std::istream& in_;
    std::uint32_t line_ = 1;
    std::uint32_t column_ = 1;
    unsigned unget_limit_ = 10;
    // While a read may still back out, history trimmed beyond the limit waits here (newest
    // at the back) instead of being dropped.
    std::deque<gotchar_t> held_;
    unsigned hold_depth_ = 0;
};

} // namespace kelmora

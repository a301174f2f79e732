// Runs a script of lexer reads over arbitrary text. The first four bytes choose the reads (and
// the first one also whether "#" comments are on and the unget limit); the rest is the text.
// Nothing may crash or throw anything but std::runtime_error; a read that fails must leave the
// next character and the position as they were once comments are skipped (an unquoted string
// may consume the white space that ends it); a range read must read back from its input form.
#include "kelmora_base/foundation/lexer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using kelmora::lexer;

namespace {

constexpr std::size_t kScriptBytes = 4;
constexpr int kMaxSteps = 64;

[[noreturn]] void fault(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "lexer_fuzzer: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Where the lexer stands: line, column and the next character (-1 at the end).
struct place {
    std::uint32_t line;
    std::uint32_t column;
    int next;

    bool operator==(const place&) const = default;
    std::string text() const
    {
        return std::to_string(line) + ":" + std::to_string(column) + " next " + std::to_string(next);
    }
};

place where(lexer& lex)
{
    const std::uint32_t line = lex.line();
    const std::uint32_t column = lex.column();
    const char c = static_cast<char>(lex.get());
    if (!lex.good())
        return {line, column, -1};
    lex.unget();
    return {line, column, static_cast<unsigned char>(c)};
}

bool same_position(const place& a, const place& b)
{
    return a.line == b.line && a.column == b.column;
}

// Where a lexer stands after consuming one white-space character at p; p itself when the
// character there is none.
place past_blank(const place& p)
{
    switch (p.next) {
    case '\n':
        return {p.line + 1, 1, p.next};
    case ' ':
    case '\t':
    case '\v':
    case '\f':
    case '\r':
        return {p.line, p.column + 1, p.next};
    default:
        return p;
    }
}

void check_range_reads_back(const kelmora::range& r)
{
    std::istringstream in(r.input_form());
    lexer back(in);
    const kelmora::range again = back.expect_range();
    // An empty range is written as its location alone, which reads back as one location.
    if (!(again == r || (r.length == 0 && again == kelmora::range(r.location, 1))))
        fault("a range does not read back", r.to_string() + " as " + again.to_string());
}

// Runs one read; returns false when it failed without throwing. unquoted: the read may consume
// one white-space character when it fails.
bool run(lexer& lex, std::uint8_t op, bool& unquoted)
{
    static const std::vector<std::string> kWords = {"on", "off", "#x", ""};
    std::string s;
    unsigned u = 0;
    unquoted = false;
    switch (op % 16) {
    case 0:
        return lex.read_unsigned_int(u);
    case 1:
        return lex.read_symbol(s);
    case 2:
        return lex.read_quoted_string(s);
    case 3:
        return lex.read_sequence("abc");
    case 4:
        return lex.read_sequence_enumeration(kWords, u);
    case 5:
        return lex.read_token(s, "0123456789", 3);
    case 6: {
        const kelmora::range r = lex.expect_range();
        check_range_reads_back(r);
        return true;
    }
    case 7: {
        const kelmora::range_list list = lex.expect_range_list();
        for (const kelmora::range& r : list)
            check_range_reads_back(r);
        return true;
    }
    case 8:
        unquoted = true;
        return lex.read_unquoted_string(s);
    case 9:
        unquoted = true;
        return lex.read_string(s, true);
    case 10:
        lex.get();
        return true;
    case 11:
        lex.unget(1 + op / 16 % 4);
        return true;
    case 12:
        return lex.read_left_brace();
    case 13:
        lex.skip_to_next_line();
        return true;
    case 14:
        lex.set_unget_limit(op / 16);
        return true;
    default:
        return lex.read_sequence("abcdefghijklmnopq");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kScriptBytes)
        return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + kScriptBytes, size - kScriptBytes));
    lexer lex(in);
    lex.hash_comments = data[0] & 1;
    lex.set_unget_limit(data[0] >> 1 & 15);
    for (int step = 0; step < kMaxSteps; ++step) {
        const std::uint8_t op = data[std::size_t(step) % kScriptBytes];
        try {
            lex.skip_comments();
            const place before = where(lex);
            bool unquoted = false;
            if (!run(lex, op, unquoted)) {
                const place after = where(lex);
                if (!(after == before) && !(unquoted && same_position(after, past_blank(before))))
                    fault("a failed read moved",
                          "op " + std::to_string(op % 16) + " from " + before.text() + " to " + after.text());
            }
        } catch (const std::runtime_error&) {
            // Malformed input: the lexer reports it and may go on.
        }
        if (!lex.good() && step % 2 == 1)
            break;
    }
    return 0;
}

#pragma once

#include <array>
#include <string>

namespace kelmora {

// The standard Base64 alphabet.
extern const char basis_64[65];
// The value 0..63 of each alphabet character; every other byte, "=" included, gives 127.
// Indexed by the byte as unsigned char.
extern const std::array<unsigned char, 256> index_64;

// Standard Base64 with "=" padding and no line breaks.
std::string base64_encode(const std::string& bytes);

// The bytes of Base64 text. Bytes outside the alphabet other than "=" are skipped wherever
// they stand; the alphabet characters and "=" form groups of four. A pad in a group ends the
// data, and everything after that group is ignored. Throws std::runtime_error "Premature end
// of Base64 string." when the text ends inside a group.
std::string base64_decode(const std::string& text);

} // namespace kelmora

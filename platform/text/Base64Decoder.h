#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace platform {

// A strict base64 decoder that takes its text in pieces. White space (space, tab, line feed,
// carriage return) is skipped; any other character outside the alphabet, a third '=', or data
// after padding makes the text invalid. The last group may come without its padding.
class Base64Decoder {
public:
    // Decodes the piece. Returns its size, or the index of the first character that is neither
    // in the alphabet, '=' nor white space; decoding stops there.
    qsizetype feed(QByteArrayView text);
    qsizetype feed(QStringView text);

    // Ends the text; false when it is not valid base64 (also after an error in a piece).
    bool finish();
    bool hasError() const { return mError; }
    // Line feeds skipped so far.
    qsizetype lineFeeds() const { return mLineFeeds; }
    // The decoded bytes; complete once finish() returned true.
    QByteArray takeBytes();

private:
    template <typename Char> qsizetype feedCharacters(const Char* text, qsizetype size);

    QByteArray mOut;
    qsizetype mSize = 0;
    qsizetype mLineFeeds = 0;
    unsigned mGroup = 0;
    int mCount = 0;
    int mPadding = 0;
    bool mError = false;
};

} // namespace platform

// Damaged and hostile documents, each opened by the built program at launch with its window drawn.
#include "tests/trevance/app/LaunchedProgram.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Leaves the dictionary and the Tasks array open for kFooter to close, so whatever is written
// between them must be array elements. The key is spelled as the program's own alert spells it;
// the NaN row depends on that.
const QByteArray kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n<dict><key>MajorVerion</key><integer>1</integer>"
                           "<key>Tasks</key><array>";
const QByteArray kFooter = "</array></dict>\n</plist>\n";

// The name goes into the XML unescaped, so callers pass text without markup characters.
QByteArray taskXml(const QByteArray& name, const QByteArray& startDate = "2026-12-01T00:00:00Z")
{
    return "<dict><key>Name</key><string>" + name + "</string><key>StartDate</key><date>" + startDate
        + "</date><key>DayData</key><data></data></dict>";
}

// Writes a document of tasks piece by piece, so that a file of hundreds of megabytes needs no
// more memory than a piece.
void writeDocument(const QString& path, qint64 tasks, const std::function<QByteArray(qint64)>& task)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kHeader);
    for (qint64 i = 0; i < tasks; ++i)
        file.write(task(i));
    file.write(kFooter);
}

// One task whose name is count copies of unit, written in pieces.
void writeLongName(const QString& path, const QByteArray& prefix, const QByteArray& unit, qint64 count)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kHeader + "<dict><key>Name</key><string>" + prefix);
    // Counted in copies of unit, not bytes. 100,000,000 copies make 1,525 full pieces and a last
    // one of 57,600; 131,072 make exactly two.
    const qint64 piece = 1 << 16;
    const QByteArray chunk = unit.repeated(piece);
    for (qint64 written = 0; written < count; written += piece)
        file.write(written + piece <= count ? chunk : unit.repeated(count - written));
    file.write("</string><key>StartDate</key><date>2026-12-01T00:00:00Z</date><key>DayData</key><data></data></dict>"
               + kFooter);
}

// The modification time is compared too, so rewriting the file with identical bytes still counts
// as a change.
struct Fingerprint {
    QByteArray hash;
    QDateTime modified;
    qint64 size = 0;
    bool operator==(const Fingerprint&) const = default;
};

Fingerprint fingerprintOf(const QString& path)
{
    Fingerprint print;
    QFile file(path);
    const QFileInfo info(path);
    print.modified = info.lastModified();
    print.size = info.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly)) {
        // Beyond what the program reads at all, the first and last 16 MiB stand for the rest.
        constexpr qint64 kWhole = qint64{512} << 20;
        constexpr qint64 kEnds = qint64{16} << 20;
        // The 3 GB row has 3,221,225,472 bytes against a limit of 536,870,912, so only its ends
        // are hashed; a change in its middle would show only in the size or the time.
        if (file.size() <= kWhole) {
            hash.addData(&file);
        } else {
            hash.addData(file.read(kEnds));
            file.seek(file.size() - kEnds);
            hash.addData(file.read(kEnds));
        }
    }
    print.hash = hash.result();
    return print;
}

// One document and its expected outcome. The alert stays empty for rows that open, where it isn't
// looked at.
struct Row {
    const char* label;
    std::function<void(const QString&)> make;
    bool opens;
    // A part of the alert of a refusal.
    QByteArray alert;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// failures then name the row by its label.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.label;
}

// The launch fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class HostileDocumentsTest : public LaunchedProgramTest, public ::testing::WithParamInterface<Row> {};

TEST_P(HostileDocumentsTest, OpensOrIsRefusedWithAnAlertAndStaysUntouched)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "documents of hundreds of megabytes, timed: not under AddressSanitizer";
#endif
    const Row& row = GetParam();
    const QString path = home.filePath(QStringLiteral("Hostile.trevance"));
    // A fatal assertion inside a maker leaves only the maker, hence the check that follows.
    row.make(path);
    if (HasFatalFailure())
        return;
    const Fingerprint before = fingerprintOf(path);

    QProcess trevance;
    QElapsedTimer elapsed;
    elapsed.start();
    start(trevance, {path});
    QByteArray log;
    const QByteArray painted = "Trevance: document window painted: Hostile.trevance";
    // A refusal's alert names the document; the first launch's help offer may come before either.
    const QByteArray refused = "Alert: The document ";
    // Gives back whichever of the two texts appeared, or an empty array if neither did within 60
    // seconds.
    const QByteArray seen = waitForLog(trevance, log, {painted, refused}, 60000);
    const qint64 milliseconds = elapsed.elapsed();
    std::printf("[ %-32s ] %-7s after %6lld ms  %s\n", row.label, seen == painted ? "opened" : "refused",
                static_cast<long long>(milliseconds),
                seen == painted ? "" : log.mid(log.indexOf(refused)).split('\n').first().left(160).constData());
    ASSERT_FALSE(seen.isEmpty()) << "neither a window nor an alert within a minute:\n" << log.left(4000).toStdString();
    // Opened or refused, the document must not bring the program down.
    EXPECT_EQ(trevance.state(), QProcess::Running) << log.left(4000).toStdString();
    if (row.opens) {
        EXPECT_EQ(seen, painted) << log.left(4000).toStdString();
    } else {
        // The wait matched only the start of an alert; this checks that it is about this file and
        // about opening it. The escapes are the UTF-8 bytes of the curly quotation marks.
        EXPECT_TRUE(log.contains("Alert: The document \xE2\x80\x9CHostile.trevance\xE2\x80\x9D could not be opened."))
            << log.left(4000).toStdString();
        EXPECT_TRUE(log.contains(row.alert)) << log.left(4000).toStdString();
    }
    trevance.kill();
    // The process must be gone before the second fingerprint, so that no later write can escape
    // it.
    trevance.waitForFinished(10000);
    EXPECT_TRUE(fingerprintOf(path) == before) << "the file changed";
}

// Names are limited by characters: 100,000,000 exceeds 16,777,216, while "e" with 131,072 two-byte
// accents is 131,073 characters in about 262 KB and opens.
const Row kRows[] = {
    {"long plain name (100 MB)", [](const QString& path) { writeLongName(path, "", "n", 100'000'000); }, false,
     "is 100000000 characters long; a name has at most 16777216."},
    {"combining-accent name (262 KB)", [](const QString& path) { writeLongName(path, "e", "\xCC\x81", 131072); }, true,
     ""},
    {"combining-accent name (1 MB)", [](const QString& path) { writeLongName(path, "e", "\xCC\x81", 524288); }, true,
     ""},
    {"many long names (2,000 of 4,000)",
     [](const QString& path) {
         // The index in front makes each name distinct; the names come to about 8 MB together.
         writeDocument(path, 2000, [](qint64 i) { return taskXml(QByteArray::number(i) + QByteArray(4000, 'x')); });
     },
     true, ""},
    {"3 GB of NUL bytes (sparse)",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // Extends the file without writing data, so a file system with sparse files stores almost
         // nothing for it.
         ASSERT_TRUE(file.resize(qint64{3} << 30));
     },
     false, "a document can be."},
    {"a million tasks far in the future",
     [](const QString& path) {
         // Every task has the same name and date; such duplicates are no ground for refusal.
         writeDocument(path, 1'000'000, [](qint64) { return taskXml("t", "2120-01-01T00:00:00Z"); });
     },
     true, ""},
    {"MajorVerion NaN",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // Works on a copy, as replace changes its array in place. The task list stays empty,
         // leaving the version as the only oddity.
         file.write(QByteArray(kHeader).replace("<integer>1</integer>", "<real>nan</real>") + kFooter);
     },
     false, "\"MajorVerion\" is the real number nan, not an integer."},
};

// Test names may hold only letters, digits and underscores, so the index is used instead of the
// label with its spaces and brackets.
INSTANTIATE_TEST_SUITE_P(Files, HostileDocumentsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return "Row" + std::to_string(info.index); });

} // namespace

// Loading and saving a document of 500 tasks with 20 years of records each. BM_Load is the whole
// opening of a file: the property-list parse, the tasks, their recomputation walk and the day
// update of the window; BM_Parse is the property-list parse alone; BM_Save writes the file.
//   bench_document_io --dump=PATH   writes the document to PATH and exits (for the comparison
//                                   with other readers, bench/compare_document_io.sh)
#include "bench/support/BenchmarkMain.h"
#include "bench/support/GeneratedDocument.h"
#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using kelmora::bench::generatedModel;
constexpr int kTasks = kelmora::bench::kGeneratedTasks;
constexpr unsigned kDays = kelmora::bench::kGeneratedDays;

// Generates and saves the document on the first call and keeps those bytes for the rest of the
// process. The benchmarks call it ahead of their loops so that this cost stays out of the timing.
const QByteArray& documentBytes()
{
    static const QByteArray* const bytes = [] {
        const auto model = generatedModel();
        return new QByteArray(model->dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value());
    }();
    return *bytes;
}

void BM_Load(benchmark::State& state)
{
    const QByteArray& bytes = documentBytes();
    std::size_t records = 0;
    for (auto _ : state) {
        // A new model for each iteration, so its construction and destruction are timed along with
        // the loading.
        CModel model;
        if (!model.loadDataRepresentation(bytes, CModel::sDocumentTypeName, nullptr).ok()) {
            state.SkipWithError("the document does not load");
            // SkipWithError only marks the run as failed; the return is what leaves the loop.
            return;
        }
        model.updateForCurrentDate();
        // Takes the day count of the first task for all of them, so the check after the loop
        // compares 500 times that count with the expected total.
        records = model.tasksCount() * std::size_t{model.taskAtIndex(0)->dayCount()};
        benchmark::DoNotOptimize(model.taskAtIndex(kTasks - 1)->dayData().data());
    }
    if (records != kTasks * std::size_t{kDays})
        state.SkipWithError("unexpected record count");
    // Counted in bytes of the file, as in BM_Parse, so the two rates compare directly and their
    // gap is the work done beyond the parse.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state)
{
    const QByteArray& bytes = documentBytes();
    for (auto _ : state) {
        const QVariant plist = PropertyListFromXMLData(bytes);
        if (!plist.isValid()) {
            state.SkipWithError("the document does not parse");
            return;
        }
        benchmark::DoNotOptimize(plist.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    // The result is ignored: the call makes sure the reference document exists before this
    // benchmark generates a model of its own.
    documentBytes();
    const auto model = generatedModel();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray written = model->dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value();
        size = written.size();
        benchmark::DoNotOptimize(written.constData());
    }
    // Compares the length only, not the contents, and only for the last save.
    if (size != documentBytes().size())
        state.SkipWithError("the saved document differs in size");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

int dump(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    // A failed open and a short write end in the same message; write() returns the number of bytes
    // taken, or -1.
    if (!file.open(QIODevice::WriteOnly) || file.write(documentBytes()) != documentBytes().size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* path = kelmora::bench::dumpPath(argc, argv))
        return dump(path);
    // The callback adds the document's size to the context in the benchmark report, generating the
    // document if nothing has asked for it yet.
    return kelmora::bench::runBenchmarks(
        argc, argv, [] { benchmark::AddCustomContext("document_bytes", std::to_string(documentBytes().size())); });
}

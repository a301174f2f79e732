// The window of a document of 30 generated tasks as it opens: the task column with some names cut,
// the date row and the day cells with today's column two thirds across and its cell selected.
#include "tests/screenshots/DocumentWindowScene.h"
#include "tests/screenshots/Scene.h"

namespace {

const scenes::Registration sDocument(QStringLiteral("document-30-tasks"),
                                     [] { return std::make_unique<scenes::DocumentWindowScene>(30, QSize(900, 600)); });

} // namespace

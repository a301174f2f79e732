#pragma once

#include <QByteArrayView>
#include <QVariant>

#include <optional>

namespace platform::plistxml {

// The fast XML reader for documents in the form the writers produce; nullopt for anything else
// and for every error, which leaves the document to readWithStreamReader. The data is as that
// function takes it.
std::optional<QVariant> readDirectly(QByteArrayView data);

} // namespace platform::plistxml

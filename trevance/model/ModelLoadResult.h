#pragma once

#include <QString>

namespace trevance {

// Why CModel::loadDataRepresentation refused a document.
enum class ModelLoadError {
    None,
    // A document type the model does not read.
    WrongType,
    // A format version more recent than this application reads ("MajorVerion" 2 or more).
    VersionTooNew,
    // No property list, or one that holds no valid document.
    Unreadable,
};

// Loaded, or the refusal and a message that tells why.
struct ModelLoadResult {
    ModelLoadError error = ModelLoadError::None;
    QString errorString;

    bool ok() const { return error == ModelLoadError::None; }
};

} // namespace trevance

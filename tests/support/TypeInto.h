#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testsupport {

// Selects the field's text and types over it, as a user would.
inline void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace testsupport

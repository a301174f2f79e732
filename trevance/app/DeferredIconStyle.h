#pragma once

#include <QProxyStyle>

namespace trevance {

// The application's style with the toolbar-extension icons made when first drawn: every menu bar
// asks for one when it is made, and reading its picture at once would load every image-format
// plugin during the launch.
class DeferredIconStyle : public QProxyStyle {
public:
    // Takes base over.
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace trevance

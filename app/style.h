// The application's style.
#pragma once

class QStyle;

namespace gemino {

// The desktop's own style (or the one the command line or QT_STYLE_OVERRIDE names), except that
// the icons Qt's menu bar and tool bar ask for as they are made, for extension buttons that show
// only in a window too narrow for them, are read when first drawn. Reading one at once costs the
// start-up every image-format plugin: Qt's image reader loads them all to ask which reads a PNG.
// The caller owns the style (QApplication::setStyle takes it).
QStyle* CreateApplicationStyle();

}  // namespace gemino

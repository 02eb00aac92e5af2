// Telling the player of card pictures that cannot be read, and ending the program for it.
#pragma once

#include "display/card_store.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace gemino {

// The box's text: its first line as it always was, then which files failed and where they were
// looked for.
QString MissingPicturesText(const MissingPictures& report);

// Shows one box for each report over `parent` (none while the program starts), then requests the
// quit with EXIT_MISSING_PICTURE: the game goes on until the message loop reaches it.
void ReportMissingPictures(const std::vector<MissingPictures>& reports, QWidget* parent);

// The program's card store, made once: on the data folder found for it, with the fixed pictures
// read and what failed reported at once. Faces of a set that fail later are reported the same
// way, over the main window.
std::unique_ptr<CCardStore> OpenCardStore();

}  // namespace gemino

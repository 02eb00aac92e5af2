// What the player is told of pictures that cannot be read: the old first line, the files by name
// (the first few, then a count) and where they were looked for.
#include "app/picture_report.h"

#include <gtest/gtest.h>

#include <string>

namespace gemino::test {
namespace {

// Each case turns a MissingPictures report into the player's text: the first line, a blank line,
// the files named, then where they were looked for.
TEST(MissingPicturesText, FirstLineFilesAndFolderInThePlayersWords) {
  constexpr const char* kSetMissing =
      "Some picture files are missing.Pls reinstall application.Aborting ...";
  // Thirty-two faces, cartoon/01.png to cartoon/32.png with a zero below 10. The text names only
  // the first five and counts the other 27.
  std::vector<std::string> allFaces;
  for (int n = 1; n <= 32; ++n)
    allFaces.push_back((n < 10 ? "cartoon/0" : "cartoon/") + std::to_string(n) + ".png");
  struct Case {
    const char* name;
    // The cases fill it as first line, folder, files, folders tried. An empty folder with no
    // folders tried reads "(the folder cannot be read)"; with folders tried, the list is shown
    // instead.
    MissingPictures report;
    std::string text;
  };
  const Case cases[] = {
      {"two faces in a folder",
       {kSetMissing, "/usr/share/gemino", {"flags/07.png", "flags/31.png"}, {}},
       std::string(kSetMissing) + "\n\nMissing or unreadable files: flags/07.png, flags/31.png"
                                  "\nLooked in the folder /usr/share/gemino"},
      {"a fixed picture",
       {"Can't find file:Back.png.Aborting...", "/opt/g", {"back.png"}, {}},
       "Can't find file:Back.png.Aborting...\n\nMissing or unreadable files: back.png"
       "\nLooked in the folder /opt/g"},
      {"a whole set in a folder that cannot be read",
       {kSetMissing, "", allFaces, {}},
       std::string(kSetMissing) +
           "\n\nMissing or unreadable files: cartoon/01.png, cartoon/02.png, cartoon/03.png, "
           "cartoon/04.png, cartoon/05.png and 27 more"
           "\nLooked in the folder (the folder cannot be read)"},
      {"no data folder found",
       {"Can't find file:lo.png.Aborting...", "", {"lo.png"}, {"/a/data", "/b/share/gemino"}},
       "Can't find file:lo.png.Aborting...\n\nMissing or unreadable files: lo.png"
       "\nLooked in the folders /a/data, /b/share/gemino"},
  };
  // The case's name goes with a failure, so it shows which report's text differed.
  for (const Case& c : cases)
    EXPECT_EQ(MissingPicturesText(c.report).toStdString(), c.text) << c.name;
}

}  // namespace
}  // namespace gemino::test

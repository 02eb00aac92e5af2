// The names of the card faces, set by set in file order (01 to 32), for screen readers.
#pragma once

#include <QtGlobal>

#include <array>

namespace gemino {

using CardFaceNames = std::array<const char*, 32>;

// Cars (shown as Vehicles): something that carries people or goods on every card, each of its
// own shape.
inline constexpr CardFaceNames kCarsFaceNames = {
    QT_TRANSLATE_NOOP("gemino", "car"),
    QT_TRANSLATE_NOOP("gemino", "shopping cart"),
    QT_TRANSLATE_NOOP("gemino", "racing car"),
    QT_TRANSLATE_NOOP("gemino", "police car"),
    QT_TRANSLATE_NOOP("gemino", "ambulance"),
    QT_TRANSLATE_NOOP("gemino", "fire engine"),
    QT_TRANSLATE_NOOP("gemino", "delivery truck"),
    QT_TRANSLATE_NOOP("gemino", "tractor"),
    QT_TRANSLATE_NOOP("gemino", "bus"),
    QT_TRANSLATE_NOOP("gemino", "motorcycle"),
    QT_TRANSLATE_NOOP("gemino", "motor scooter"),
    QT_TRANSLATE_NOOP("gemino", "bicycle"),
    QT_TRANSLATE_NOOP("gemino", "kick scooter"),
    QT_TRANSLATE_NOOP("gemino", "skateboard"),
    QT_TRANSLATE_NOOP("gemino", "roller skate"),
    QT_TRANSLATE_NOOP("gemino", "manual wheelchair"),
    QT_TRANSLATE_NOOP("gemino", "auto rickshaw"),
    QT_TRANSLATE_NOOP("gemino", "locomotive"),
    QT_TRANSLATE_NOOP("gemino", "high-speed train"),
    QT_TRANSLATE_NOOP("gemino", "mountain cableway"),
    QT_TRANSLATE_NOOP("gemino", "sled"),
    QT_TRANSLATE_NOOP("gemino", "airplane"),
    QT_TRANSLATE_NOOP("gemino", "helicopter"),
    QT_TRANSLATE_NOOP("gemino", "parachute"),
    QT_TRANSLATE_NOOP("gemino", "rocket"),
    QT_TRANSLATE_NOOP("gemino", "satellite"),
    QT_TRANSLATE_NOOP("gemino", "flying saucer"),
    QT_TRANSLATE_NOOP("gemino", "sailboat"),
    QT_TRANSLATE_NOOP("gemino", "speedboat"),
    QT_TRANSLATE_NOOP("gemino", "ship"),
    QT_TRANSLATE_NOOP("gemino", "rowing boat"),
    QT_TRANSLATE_NOOP("gemino", "metro"),
};

// Cartoon: cheerful animals.
inline constexpr CardFaceNames kCartoonFaceNames = {
    QT_TRANSLATE_NOOP("gemino", "dog"),        QT_TRANSLATE_NOOP("gemino", "cat"),
    QT_TRANSLATE_NOOP("gemino", "mouse"),      QT_TRANSLATE_NOOP("gemino", "hamster"),
    QT_TRANSLATE_NOOP("gemino", "rabbit"),     QT_TRANSLATE_NOOP("gemino", "fox"),
    QT_TRANSLATE_NOOP("gemino", "bear"),       QT_TRANSLATE_NOOP("gemino", "panda"),
    QT_TRANSLATE_NOOP("gemino", "flamingo"),   QT_TRANSLATE_NOOP("gemino", "tiger"),
    QT_TRANSLATE_NOOP("gemino", "lion"),       QT_TRANSLATE_NOOP("gemino", "cow"),
    QT_TRANSLATE_NOOP("gemino", "pig"),        QT_TRANSLATE_NOOP("gemino", "frog"),
    QT_TRANSLATE_NOOP("gemino", "monkey"),     QT_TRANSLATE_NOOP("gemino", "chicken"),
    QT_TRANSLATE_NOOP("gemino", "penguin"),    QT_TRANSLATE_NOOP("gemino", "bird"),
    QT_TRANSLATE_NOOP("gemino", "baby chick"), QT_TRANSLATE_NOOP("gemino", "owl"),
    QT_TRANSLATE_NOOP("gemino", "horse"),      QT_TRANSLATE_NOOP("gemino", "unicorn"),
    QT_TRANSLATE_NOOP("gemino", "honeybee"),   QT_TRANSLATE_NOOP("gemino", "ladybird"),
    QT_TRANSLATE_NOOP("gemino", "butterfly"),  QT_TRANSLATE_NOOP("gemino", "turtle"),
    QT_TRANSLATE_NOOP("gemino", "octopus"),    QT_TRANSLATE_NOOP("gemino", "tropical fish"),
    QT_TRANSLATE_NOOP("gemino", "dolphin"),    QT_TRANSLATE_NOOP("gemino", "whale"),
    QT_TRANSLATE_NOOP("gemino", "giraffe"),    QT_TRANSLATE_NOOP("gemino", "elephant"),
};

// Flags: the flag of a country on every card.
inline constexpr CardFaceNames kFlagsFaceNames = {
    QT_TRANSLATE_NOOP("gemino", "flag of Czechia"),
    QT_TRANSLATE_NOOP("gemino", "flag of Slovakia"),
    QT_TRANSLATE_NOOP("gemino", "flag of Germany"),
    QT_TRANSLATE_NOOP("gemino", "flag of France"),
    QT_TRANSLATE_NOOP("gemino", "flag of Saudi Arabia"),
    QT_TRANSLATE_NOOP("gemino", "flag of the United Kingdom"),
    QT_TRANSLATE_NOOP("gemino", "flag of the United States"),
    QT_TRANSLATE_NOOP("gemino", "flag of Japan"),
    QT_TRANSLATE_NOOP("gemino", "flag of Canada"),
    QT_TRANSLATE_NOOP("gemino", "flag of Brazil"),
    QT_TRANSLATE_NOOP("gemino", "flag of Switzerland"),
    QT_TRANSLATE_NOOP("gemino", "flag of Sweden"),
    QT_TRANSLATE_NOOP("gemino", "flag of Seychelles"),
    QT_TRANSLATE_NOOP("gemino", "flag of Bhutan"),
    QT_TRANSLATE_NOOP("gemino", "flag of North Macedonia"),
    QT_TRANSLATE_NOOP("gemino", "flag of Greece"),
    QT_TRANSLATE_NOOP("gemino", "flag of Spain"),
    QT_TRANSLATE_NOOP("gemino", "flag of Sri Lanka"),
    QT_TRANSLATE_NOOP("gemino", "flag of South Korea"),
    QT_TRANSLATE_NOOP("gemino", "flag of China"),
    QT_TRANSLATE_NOOP("gemino", "flag of India"),
    QT_TRANSLATE_NOOP("gemino", "flag of South Africa"),
    QT_TRANSLATE_NOOP("gemino", "flag of Australia"),
    QT_TRANSLATE_NOOP("gemino", "flag of Trinidad and Tobago"),
    QT_TRANSLATE_NOOP("gemino", "flag of Nepal"),
    QT_TRANSLATE_NOOP("gemino", "flag of Kiribati"),
    QT_TRANSLATE_NOOP("gemino", "flag of Israel"),
    QT_TRANSLATE_NOOP("gemino", "flag of Ukraine"),
    QT_TRANSLATE_NOOP("gemino", "flag of Poland"),
    QT_TRANSLATE_NOOP("gemino", "flag of Antigua and Barbuda"),
    QT_TRANSLATE_NOOP("gemino", "flag of Jamaica"),
    QT_TRANSLATE_NOOP("gemino", "flag of Kenya"),
};

// Erotic: pictures of romance for every age.
inline constexpr CardFaceNames kEroticFaceNames = {
    QT_TRANSLATE_NOOP("gemino", "red heart"),
    QT_TRANSLATE_NOOP("gemino", "clinking glasses"),
    QT_TRANSLATE_NOOP("gemino", "candle"),
    QT_TRANSLATE_NOOP("gemino", "crescent moon"),
    QT_TRANSLATE_NOOP("gemino", "castle"),
    QT_TRANSLATE_NOOP("gemino", "love letter"),
    QT_TRANSLATE_NOOP("gemino", "rose"),
    QT_TRANSLATE_NOOP("gemino", "bouquet"),
    QT_TRANSLATE_NOOP("gemino", "ring"),
    QT_TRANSLATE_NOOP("gemino", "kiss mark"),
    QT_TRANSLATE_NOOP("gemino", "woman dancing"),
    QT_TRANSLATE_NOOP("gemino", "smiling face with heart-eyes"),
    QT_TRANSLATE_NOOP("gemino", "bow and arrow"),
    QT_TRANSLATE_NOOP("gemino", "picnic basket"),
    QT_TRANSLATE_NOOP("gemino", "couple with heart"),
    QT_TRANSLATE_NOOP("gemino", "ferris wheel"),
    QT_TRANSLATE_NOOP("gemino", "carousel horse"),
    QT_TRANSLATE_NOOP("gemino", "wedding"),
    QT_TRANSLATE_NOOP("gemino", "person with veil"),
    QT_TRANSLATE_NOOP("gemino", "top hat"),
    QT_TRANSLATE_NOOP("gemino", "cake"),
    QT_TRANSLATE_NOOP("gemino", "chocolate bar"),
    QT_TRANSLATE_NOOP("gemino", "strawberry"),
    QT_TRANSLATE_NOOP("gemino", "sunrise"),
    QT_TRANSLATE_NOOP("gemino", "cherry blossom"),
    QT_TRANSLATE_NOOP("gemino", "sunflower"),
    QT_TRANSLATE_NOOP("gemino", "gem stone"),
    QT_TRANSLATE_NOOP("gemino", "wrapped gift"),
    QT_TRANSLATE_NOOP("gemino", "teddy bear"),
    QT_TRANSLATE_NOOP("gemino", "rainbow"),
    QT_TRANSLATE_NOOP("gemino", "swan"),
    QT_TRANSLATE_NOOP("gemino", "violin"),
};

// The names of set nSet (0 Cars, 1 Cartoon, 2 Flags, 3 Erotic, as the New Game dialog lists
// them); null for any other index.
inline const CardFaceNames* CardFaceNamesOf(int nSet) {
  // The set index maps straight to one of the four tables, so the order of these cases must match
  // the order in which sets are offered to the player. Adding a fifth set needs a new table and a
  // new case here. Without the case, the new index falls to default and callers receive null. Each
  // table has static storage, so the returned pointer stays valid for the life of the program and
  // the caller must not delete it.
  switch (nSet) {
    // Example: nSet 0 yields &kCarsFaceNames, and (*p)[1] is "shopping cart". That string is the
    // untranslated source text, because QT_TRANSLATE_NOOP only marks a literal for extraction. A
    // caller translates it at run time under the "gemino" context before handing it to a screen
    // reader.
    case 0:
      return &kCarsFaceNames;
    case 1:
      return &kCartoonFaceNames;
    case 2:
      // For nSet 2, (*p)[0] is "flag of Czechia", the name of the face stored first in file order.
      return &kFlagsFaceNames;
    case 3:
      return &kEroticFaceNames;
    // Negative indexes and indexes of 4 or more all land here, so every caller must test for null
    // before indexing. For example, CardFaceNamesOf(4) or CardFaceNamesOf(-1) returns nullptr
    // rather than a table.
    default:
      return nullptr;
  }
}

}  // namespace gemino

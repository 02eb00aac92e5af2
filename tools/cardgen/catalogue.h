// What the generated card sets show: the emoji of the drawn sets and the countries of the flag set.
#pragma once

#include <array>

namespace gemino::cardgen {

// Every list here runs in the order of its set's face names in res/card_faces.h, which the game
// reads to tell screen readers what a card shows: a face changed here is renamed there.

// 32 vehicles of 32 kinds, no two alike in both shape and colour: a single bus, lorry, plane
// and boat of each kind.
inline constexpr std::array<const char*, 32> kVehicles = {
    "\U0001F697",  // car
    "\U0001F6D2",  // shopping cart
    "\U0001F3CE",  // racing car
    "\U0001F693",  // police car
    "\U0001F691",  // ambulance
    "\U0001F692",  // fire engine
    "\U0001F69A",  // delivery truck
    "\U0001F69C",  // tractor
    "\U0001F68C",  // bus
    "\U0001F3CD",  // motorcycle
    "\U0001F6F5",  // motor scooter
    "\U0001F6B2",  // bicycle
    "\U0001F6F4",  // kick scooter
    "\U0001F6F9",  // skateboard
    "\U0001F6FC",  // roller skate
    "\U0001F9BD",  // manual wheelchair
    "\U0001F6FA",  // auto rickshaw
    "\U0001F682",  // locomotive
    "\U0001F684",  // high-speed train
    "\U0001F6A0",  // mountain cableway
    "\U0001F6F7",  // sled
    "\u2708",      // airplane
    "\U0001F681",  // helicopter
    "\U0001FA82",  // parachute
    "\U0001F680",  // rocket
    "\U0001F6F0",  // satellite
    "\U0001F6F8",  // flying saucer
    "\u26F5",      // sailboat
    "\U0001F6A4",  // speedboat
    "\U0001F6A2",  // ship
    "\U0001F6A3",  // rowing boat
    "\U0001F687",  // metro
};

// 32 cheerful animals.
inline constexpr std::array<const char*, 32> kAnimals = {
    "\U0001F436",  // dog face
    "\U0001F431",  // cat face
    "\U0001F42D",  // mouse face
    "\U0001F439",  // hamster
    "\U0001F430",  // rabbit face
    "\U0001F98A",  // fox
    "\U0001F43B",  // bear
    "\U0001F43C",  // panda
    "\U0001F9A9",  // flamingo
    "\U0001F42F",  // tiger face
    "\U0001F981",  // lion
    "\U0001F42E",  // cow face
    "\U0001F437",  // pig face
    "\U0001F438",  // frog
    "\U0001F435",  // monkey face
    "\U0001F414",  // chicken
    "\U0001F427",  // penguin
    "\U0001F426",  // bird
    "\U0001F425",  // front-facing baby chick
    "\U0001F989",  // owl
    "\U0001F434",  // horse face
    "\U0001F984",  // unicorn
    "\U0001F41D",  // honeybee
    "\U0001F41E",  // lady beetle
    "\U0001F98B",  // butterfly
    "\U0001F422",  // turtle
    "\U0001F419",  // octopus
    "\U0001F420",  // tropical fish
    "\U0001F42C",  // dolphin
    "\U0001F433",  // spouting whale
    "\U0001F992",  // giraffe
    "\U0001F418",  // elephant
};

// 32 pictures of romance for every age, one of each kind: a single heart, one couple, one face,
// flowers, a ring, a letter, a wedding.
inline constexpr std::array<const char*, 32> kRomance = {
    "\u2764",      // red heart
    "\U0001F942",  // clinking glasses
    "\U0001F56F",  // candle
    "\U0001F319",  // crescent moon
    "\U0001F3F0",  // castle
    "\U0001F48C",  // love letter
    "\U0001F339",  // rose
    "\U0001F490",  // bouquet
    "\U0001F48D",  // ring
    "\U0001F48B",  // kiss mark
    "\U0001F483",  // woman dancing
    "\U0001F60D",  // smiling face with heart-eyes
    "\U0001F3F9",  // bow and arrow
    "\U0001F9FA",  // picnic basket
    "\U0001F491",  // couple with heart
    "\U0001F3A1",  // ferris wheel
    "\U0001F3A0",  // carousel horse
    "\U0001F492",  // wedding
    "\U0001F470",  // person with veil
    "\U0001F3A9",  // top hat
    "\U0001F382",  // cake
    "\U0001F36B",  // chocolate bar
    "\U0001F353",  // strawberry
    "\U0001F305",  // sunrise
    "\U0001F338",  // cherry blossom
    "\U0001F33B",  // sunflower
    "\U0001F48E",  // gem stone
    "\U0001F381",  // wrapped gift
    "\U0001F9F8",  // teddy bear
    "\U0001F308",  // rainbow
    "\U0001F9A2",  // swan
    "\U0001F3BB",  // violin
};

// ISO 3166 codes of 32 flags that differ at a glance: no two share a layout (one tricolour of
// each direction, one Nordic cross) or a field of one colour with a small emblem.
inline constexpr std::array<const char*, 32> kCountries = {
    "cz", "sk", "de", "fr", "sa", "gb", "us", "jp", "ca", "br", "ch", "se", "sc", "bt", "mk", "gr",
    "es", "lk", "kr", "cn", "in", "za", "au", "tt", "np", "ki", "il", "ua", "pl", "ag", "jm", "ke",
};

}  // namespace gemino::cardgen

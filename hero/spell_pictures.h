#pragma once

#include "platform/core/content_library.h"
#include "platform/core/registry.h"

namespace platform {
class Image;
}

namespace hero {

// The pictures of the spell codes: 0 an empty slot; the tens digit is the element (1 fire,
// 2 bolt, 3 dark) and the units digit the grade (2 .. 8 for grades 1 .. 7).
struct SpellPictures {
    platform::SpriteRef Spell0;
    platform::SpriteRef SpelFire1, SpelFire2, SpelFire3, SpelFire4, SpelFire5, SpelFire6, SpelFire7;
    platform::SpriteRef SpelBolt1, SpelBolt2, SpelBolt3, SpelBolt4, SpelBolt5, SpelBolt6, SpelBolt7;
    platform::SpriteRef SpelDark1, SpelDark2, SpelDark3, SpelDark4, SpelDark5, SpelDark6, SpelDark7;

    // The picture of a forged code (12 .. 18, 22 .. 28, 32 .. 38); nullptr for any other code,
    // 0 included, whose picture stays as it is.
    const platform::SpriteRef* forgedPicture(int code) const;
    // Sets the image to the picture of the code; 0 shows Spell0 only when `emptyToo`.
    void show(platform::Image* image, int code, bool emptyToo) const;
};

template <class T>
void describeSpellPictures(platform::TypeBuilder<T>& type) {
    type.field("Spell0", &SpellPictures::Spell0)
        .field("SpelFire1", &SpellPictures::SpelFire1)
        .field("SpelFire2", &SpellPictures::SpelFire2)
        .field("SpelFire3", &SpellPictures::SpelFire3)
        .field("SpelFire4", &SpellPictures::SpelFire4)
        .field("SpelFire5", &SpellPictures::SpelFire5)
        .field("SpelFire6", &SpellPictures::SpelFire6)
        .field("SpelFire7", &SpellPictures::SpelFire7)
        .field("SpelBolt1", &SpellPictures::SpelBolt1)
        .field("SpelBolt2", &SpellPictures::SpelBolt2)
        .field("SpelBolt3", &SpellPictures::SpelBolt3)
        .field("SpelBolt4", &SpellPictures::SpelBolt4)
        .field("SpelBolt5", &SpellPictures::SpelBolt5)
        .field("SpelBolt6", &SpellPictures::SpelBolt6)
        .field("SpelBolt7", &SpellPictures::SpelBolt7)
        .field("SpelDark1", &SpellPictures::SpelDark1)
        .field("SpelDark2", &SpellPictures::SpelDark2)
        .field("SpelDark3", &SpellPictures::SpelDark3)
        .field("SpelDark4", &SpellPictures::SpelDark4)
        .field("SpelDark5", &SpellPictures::SpelDark5)
        .field("SpelDark6", &SpellPictures::SpelDark6)
        .field("SpelDark7", &SpellPictures::SpelDark7);
}

}  // namespace hero

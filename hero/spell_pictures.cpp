/*
 * Maps a spell code to one of 21 sprites and puts it on an image. show handles the empty code
 * itself and leaves the rest to forgedPicture, whose nullptr means the image keeps its sprite.
 */
#include "hero/spell_pictures.h"

#include "platform/widgets/image.h"

namespace hero {

const platform::SpriteRef* SpellPictures::forgedPicture(int code) const {
    const platform::SpriteRef* fire[] = {&SpelFire1, &SpelFire2, &SpelFire3, &SpelFire4,
                                         &SpelFire5, &SpelFire6, &SpelFire7};
    const platform::SpriteRef* bolt[] = {&SpelBolt1, &SpelBolt2, &SpelBolt3, &SpelBolt4,
                                         &SpelBolt5, &SpelBolt6, &SpelBolt7};
    const platform::SpriteRef* dark[] = {&SpelDark1, &SpelDark2, &SpelDark3, &SpelDark4,
                                         &SpelDark5, &SpelDark6, &SpelDark7};
    const int element = code / 10;
    // Code 23 gives element 2 and grade 2, so SpelBolt2.
    const int grade = code % 10 - 1;
    // The grade is checked before it indexes an array of seven; 11 gives 0 and 19 gives 8, both
    // refused.
    if (code < 0 || grade < 1 || grade > 7)
        return nullptr;
    switch (element) {
        case 1:
            return fire[grade - 1];
        case 2:
            return bolt[grade - 1];
        case 3:
            return dark[grade - 1];
        default:
            return nullptr;
    }
}

void SpellPictures::show(platform::Image* image, int code, bool emptyToo) const {
    if (!image)
        return;
    if (code == 0 && emptyToo)
        image->sprite = Spell0;
    else if (const platform::SpriteRef* picture = forgedPicture(code))
        image->sprite = *picture;
}

}  // namespace hero

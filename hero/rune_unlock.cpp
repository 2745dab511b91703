/*
 * Counts unlock steps and hides the lock covers of three rows of nine runes to match. Unlocke adds
 * one to Unlock, Unlocker turns the step number into larger row counts, and cover redraws the
 * covers from those counts. The counts are running sums, so each step has to be applied once and
 * in order, while the covers can be redrawn from them at any time.
 */
#include "hero/rune_unlock.h"

#include "platform/core/object.h"

REALM_DESCRIBE(RuneUnlock) {
    type.field("RuneA1", &RuneUnlock::RuneA1)
        .field("RuneA2", &RuneUnlock::RuneA2)
        .field("RuneA3", &RuneUnlock::RuneA3)
        .field("RuneA4", &RuneUnlock::RuneA4)
        .field("RuneA5", &RuneUnlock::RuneA5)
        .field("RuneA6", &RuneUnlock::RuneA6)
        .field("RuneA7", &RuneUnlock::RuneA7)
        .field("RuneA8", &RuneUnlock::RuneA8)
        .field("RuneA9", &RuneUnlock::RuneA9)
        .field("RuneB1", &RuneUnlock::RuneB1)
        .field("RuneB2", &RuneUnlock::RuneB2)
        .field("RuneB3", &RuneUnlock::RuneB3)
        .field("RuneB4", &RuneUnlock::RuneB4)
        .field("RuneB5", &RuneUnlock::RuneB5)
        .field("RuneB6", &RuneUnlock::RuneB6)
        .field("RuneB7", &RuneUnlock::RuneB7)
        .field("RuneB8", &RuneUnlock::RuneB8)
        .field("RuneB9", &RuneUnlock::RuneB9)
        .field("RuneC1", &RuneUnlock::RuneC1)
        .field("RuneC2", &RuneUnlock::RuneC2)
        .field("RuneC3", &RuneUnlock::RuneC3)
        .field("RuneC4", &RuneUnlock::RuneC4)
        .field("RuneC5", &RuneUnlock::RuneC5)
        .field("RuneC6", &RuneUnlock::RuneC6)
        .field("RuneC7", &RuneUnlock::RuneC7)
        .field("RuneC8", &RuneUnlock::RuneC8)
        .field("RuneC9", &RuneUnlock::RuneC9)
        .field("RuneA", &RuneUnlock::RuneA)
        .field("RuneB", &RuneUnlock::RuneB)
        .field("RuneC", &RuneUnlock::RuneC)
        .field("Unlock", &RuneUnlock::Unlock);
    type.operation("Unlocke", &RuneUnlock::Unlocke).operation("Unlocker", &RuneUnlock::Unlocker);
}

// Draws the starting state: a row whose count is 0 has all nine covers active.
void RuneUnlock::onCreated() {
    cover();
}

void RuneUnlock::Unlocke() {
    // Unlock must rise before Unlocker reads it, and the covers come last because Unlocker changes
    // only the counts.
    Unlock += 1;
    Unlocker();
    cover();
}

void RuneUnlock::Unlocker() {
    // The row that each step from the second on opens one more rune of.
    static const char kRowOfStep[] = "ABCBACCABABCCABABC";
    // Step 1 opens three runes in each row; the 18 letters of the table then give each row six
    // more, so step 19 ends at nine everywhere.
    if (Unlock == 1) {
        RuneA += 3;
        RuneB += 3;
        RuneC += 3;
        return;
    }
    for (int step = 2; step <= 19; ++step) {
        if (Unlock != static_cast<float>(step))
            continue;
        // Step 2 reads index 0, an A, taking RuneA from 3 to 4; step 19 reads index 17, the last
        // letter. From step 20 on nothing matches and the counts stay.
        switch (kRowOfStep[step - 2]) {
            case 'A':
                RuneA += 1;
                break;
            case 'B':
                RuneB += 1;
                break;
            default:
                RuneC += 1;
                break;
        }
    }
}

void RuneUnlock::cover() {
    const platform::ObjectRef* const a[9] = {&RuneA1, &RuneA2, &RuneA3, &RuneA4, &RuneA5,
                                             &RuneA6, &RuneA7, &RuneA8, &RuneA9};
    const platform::ObjectRef* const b[9] = {&RuneB1, &RuneB2, &RuneB3, &RuneB4, &RuneB5,
                                             &RuneB6, &RuneB7, &RuneB8, &RuneB9};
    const platform::ObjectRef* const c[9] = {&RuneC1, &RuneC2, &RuneC3, &RuneC4, &RuneC5,
                                             &RuneC6, &RuneC7, &RuneC8, &RuneC9};
    coverRow(RuneA, a);
    coverRow(RuneB, b);
    coverRow(RuneC, c);
}

void RuneUnlock::coverRow(float count, const platform::ObjectRef* const (&covers)[9]) {
    // Only an exact whole count of 0 .. 9 says which covers are lifted.
    for (int n = 0; n <= 9; ++n) {
        if (count != static_cast<float>(n))
            continue;
        // With a count of 4, covers 0 to 3 are switched off and 4 to 8 on.
        for (int i = 0; i < 9; ++i)
            platform::setActive(*covers[i], i >= n);
        return;
    }
}

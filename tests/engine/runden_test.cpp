/*
 * Fixes how amounts become whole Pfennig: RundePf rounds positive amounts up from a fraction just
 * below one half, while AbrundenPf and PfennigeInDM always cut toward zero.
 */
#include "engine/runden.h"

#include <gtest/gtest.h>

namespace {

TEST(RundePf, RundetAbEinemBruchteilVon0_4999Auf) {
    struct {
        double betrag, gerundet;
    } const faelle[] = {
        {0.12499, 0.12},
        {0.124999, 0.13},
        // the threshold itself: fractions 0.49989, exactly 0.4999 (100 × 0.004999 is that
        // double) and 0.49991
        {0.0049989, 0},
        {0.004999, 0.01},
        {0.0049991, 0.01},
        {0.125, 0.13},
        {0.12, 0.12},
        {441.5, 441.5},
        {2352.9411, 2352.94},
        {8333.3333, 8333.33},
        {277.7777, 277.78},
        {0, 0},
        // negative amounts are truncated toward zero
        {-0.129, -0.12},
        {-0.125, -0.12},
        {-0.12, -0.12},
    };
    for (const auto& f : faelle) {
        EXPECT_DOUBLE_EQ(f.gerundet, RundePf(f.betrag)) << f.betrag;
    }
}

// PfennigeInDM takes Pfennig, not DM: 98.91 loses its fraction and the 98 left become 0.98. The
// negative rows rule out a floor, which would give -0.13 and -0.99.
TEST(AbrundenPf, SchneidetZurNullHinAb) {
    EXPECT_DOUBLE_EQ(0.12, AbrundenPf(0.129));
    EXPECT_DOUBLE_EQ(39.73, AbrundenPf(39.735));
    EXPECT_DOUBLE_EQ(-0.12, AbrundenPf(-0.129));
    EXPECT_DOUBLE_EQ(0.98, PfennigeInDM(98.91));
    EXPECT_DOUBLE_EQ(-0.98, PfennigeInDM(-98.91));
}

} // namespace

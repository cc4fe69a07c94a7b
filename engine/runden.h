// Rounding of amounts to the Pfennig. Every rounding and truncation of the engine goes
// through these helpers, so the exact arithmetic stays in one place.
#pragma once

// The engine's rounding to the Pfennig: a fraction of 0.4999 Pfennig or more already rounds
// up, and negative amounts are truncated toward zero (-0.129 gives -0.12).
double RundePf(double betrag);

// Cuts an amount down to the Pfennig toward zero: trunc(100 × betrag) × 0.01.
double AbrundenPf(double betrag);

// An amount given in Pfennig, cut to whole Pfennig toward zero and returned in DM:
// trunc(pfennig) × 0.01. For products such as 100 × rate × base that must be formed first.
double PfennigeInDM(double pfennig);

// Cuts an amount down to whole hundreds toward zero: trunc(0.01 × betrag) × 100.
double AbrundenAufHundert(double betrag);

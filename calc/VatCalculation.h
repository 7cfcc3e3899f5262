// The VAT calculation: from a rate, an amount and a mode to the three results.
#pragma once

#include "calc/DecimalValue.h"

#include <cstdint>

namespace tarvello {

// The calculator's fields, each of the size the calculation is defined on, all with two
// places. The start values are those of an empty calculator; the window sets the rate.
struct VatFields {
    DecimalValue mvasats{3, 2}; // rate in per cent, -99.99 to 99.99 as typed
    DecimalValue belop{11, 2};  // the amount typed
    std::uint8_t mvavalg = 1;   // 1: belop includes VAT, 2: belop excludes it
    DecimalValue satsdel{6, 2}; // work value: the rate as a fraction, to whole hundredths
    DecimalValue faktor{5, 2};  // work value: 1 + satsdel
    DecimalValue ekslmva{11, 2};
    DecimalValue mva{11, 2};
    DecimalValue inklmva{11, 2};
};

// Reads mvasats, belop and mvavalg; writes satsdel, faktor and the three results. Every step
// is stored into its field, rounded and fitted, before the next step reads it:
//   ekslmva := 0; mva := 0; inklmva := 0
//   satsdel := mvasats / 100;  faktor := 1 + satsdel
//   mode 1: ekslmva := belop / faktor;  mva := belop - ekslmva;  inklmva := belop
//   mode 2: inklmva := belop * faktor;  mva := inklmva - belop;  ekslmva := belop
// Any other mode leaves the results at zero. The VAT is a difference of two stored values, so
// ekslmva + mva = inklmva holds exactly. A faktor of 0 (rates -99.99 to -99.50) makes the
// division give zero. Nothing is checked or reported.
void calculateVat(VatFields& f);

} // namespace tarvello

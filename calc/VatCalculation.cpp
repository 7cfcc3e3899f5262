/*
 * Runs the VAT steps in order, each storing its result into its field before the next step reads
 * it, so every step works on the rounded, fitted value rather than the exact one.
 */
#include "calc/VatCalculation.h"

#include "calc/Arithmetic.h"

namespace tarvello {

void calculateVat(VatFields& f)
{
    // The whole-number constants are loaded once, on the first calculation.
    static const IntermediateValue zero = IntermediateValue::fromInteger(0);
    static const IntermediateValue one = IntermediateValue::fromInteger(1);
    static const IntermediateValue hundred = IntermediateValue::fromInteger(100);

    store(zero, f.ekslmva);
    store(zero, f.mva);
    store(zero, f.inklmva);

    // A rate of 12.34 gives 0.1234, which is stored to whole hundredths as 0.12 before faktor is
    // built from it.
    store(divide(loadField(f.mvasats), hundred), f.satsdel);
    store(add(one, loadField(f.satsdel)), f.faktor);

    if (f.mvavalg == 1) {
        // For belop 125.00 at a rate of 25.00, faktor is 1.25, ekslmva 100.00 and mva 25.00.
        store(divide(loadField(f.belop), loadField(f.faktor)), f.ekslmva);
        store(subtract(loadField(f.belop), loadField(f.ekslmva)), f.mva);
        store(loadField(f.belop), f.inklmva);
    }
    if (f.mvavalg == 2) {
        store(multiply(loadField(f.belop), loadField(f.faktor)), f.inklmva);
        store(subtract(loadField(f.inklmva), loadField(f.belop)), f.mva);
        store(loadField(f.belop), f.ekslmva);
    }
}

} // namespace tarvello

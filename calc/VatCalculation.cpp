#include "VatCalculation.h"

#include "Arithmetic.h"

namespace tarvello {

void calculateVat(VatFields& f)
{
    const IntermediateValue zero;
    store(zero, f.ekslmva);
    store(zero, f.mva);
    store(zero, f.inklmva);

    store(divide(loadField(f.mvasats), IntermediateValue::fromInteger(100)), f.satsdel);
    store(add(IntermediateValue::fromInteger(1), loadField(f.satsdel)), f.faktor);

    if (f.mvavalg == 1) {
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

// Until the window exists: a small demonstration of the calculation core.
#include "FloatConversion.h"
#include "VatCalculation.h"

#include <cstdio>

int main()
{
    using namespace tarvello;
    std::puts("Tarvello: the window is not built yet; this is a demonstration of the core.");
    for (std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{2}}) {
        VatFields f;
        storeFromDouble(25.0, f.mvasats);
        storeFromDouble(1000.0, f.belop);
        f.mvavalg = mode;
        calculateVat(f);
        std::printf("rate %.2f, amount %.2f %s VAT: excl. %.2f  VAT %.2f  incl. %.2f\n",
                    readAsDouble(f.mvasats), readAsDouble(f.belop),
                    mode == 1 ? "including" : "excluding", readAsDouble(f.ekslmva),
                    readAsDouble(f.mva), readAsDouble(f.inklmva));
    }
    return 0;
}

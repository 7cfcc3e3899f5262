// The program's entry.
#include "CalculatorView.h"
#include "FloatConversion.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tarvello::VatFields fields;
    tarvello::storeFromDouble(25.0, fields.mvasats);
    tarvello::CalculatorView view(fields);
    view.placeCentred();
    view.show();
    return app.exec();
}

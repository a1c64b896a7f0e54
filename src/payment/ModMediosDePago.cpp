#include "ModMediosDePago.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <array>

namespace ModMediosDePago {

namespace {

struct ColumnaMP {
    int col;
    const char* titulo;
    int angosta;   // runs of "X" at 8000 twips or less
    int ancha;     // wider
};

// In the order the set-up writes them.
constexpr std::array<ColumnaMP, ColMediosPago::Columnas> kColumnas{{
    {ColMediosPago::Cpte, "Cpte", 6, 6},
    {ColMediosPago::Descripcion, "Descripción", 23, 23},
    {ColMediosPago::Serie, "Serie", 4, 4},
    {ColMediosPago::Numero, "Numero", 5, 8},
    {ColMediosPago::Vencimiento, "Vencimiento", 7, 10},
    {ColMediosPago::Importe, "Importe", 10, 10},
    {ColMediosPago::CodBco, "Cod.Bco.", 4, 6},
    {ColMediosPago::Banco, "Banco", 4, 16},
    {ColMediosPago::Clearing, "Clearing", 3, 6},
    {ColMediosPago::SocioNro, "SocioNro", 0, 0},
    {ColMediosPago::CuponNro, "CuponNro", 0, 0},
    {ColMediosPago::Cuotas, "Cuotas", 0, 0},
    {ColMediosPago::Autorizacion, "Autorizacion/Bco.Destino", 21, 21},
    {ColMediosPago::Observaciones, "Observaciones", 0, 0},
    {ColMediosPago::AuxCuentaOrigen, "AuxCuentaOrigen", 0, 0},
    {ColMediosPago::AuxMedioDePago, "AuxMedioDePago", 0, 0},
    {ColMediosPago::Moneda, "Moneda", 0, 0},
    {ColMediosPago::Cotizacion, "Cotizacion", 0, 0},
}};

}  // namespace

void InicializaGridsMP(ui::GridModel& Grilla, const QWidget* Formulario) {
    int paso = 0;
    const bool ancha = Grilla.Width() > 8000;
    std::vector<vb::TrappedStep> pasos;
    pasos.push_back({QString(), [&] {
                         Grilla.Clear();
                         Grilla.SetRows(2);
                         Grilla.SetCols(ColMediosPago::Columnas);
                         paso = 1;
                     }});
    for (const ColumnaMP& c : kColumnas) {
        pasos.push_back({QString(), [&Grilla, &paso, c, ancha, Formulario] {
                             const int x = ancha ? c.ancha : c.angosta;
                             Grilla.SetColWidth(c.col, x == 0 ? 0 : ui::TextWidth(Formulario, QString(x, QChar('X'))));
                             Grilla.SetTextArray(c.col, QString::fromUtf8(c.titulo));
                             ++paso;
                         }});
    }
    vb::RunTrapped(pasos, nullptr, [&paso](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt,
                                                  QStringLiteral("InicializaGridsMP NroErr% = ") + QString::number(paso));
    });
}

}  // namespace ModMediosDePago

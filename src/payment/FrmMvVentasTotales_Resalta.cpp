// The totals boxes' focus changes: the caption of the box in use shown bold blue, the resting
// colours of a box left, the nets typed on a purchase taken as the window's nets, and a voucher
// with a manual total re-totalled from its subtotals and discounts. Also the fixed-asset lookup
// of an account the window keeps public.
#include "FrmMvVentasTotales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using vb::Currency;

namespace {

constexpr long kAzul = 0xFF0000;          // VB's &HFF0000
constexpr long kAmarilloClaro = 0xC0FFFF; // VB's &HC0FFFF
constexpr long kBlanco = 0xFFFFFF;

bool EsUno(const QString& campo, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (campo.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

ui::Label* FrmMvVentasTotales::EtiquetaDeCaja(int lIndex) const {
    // The caption each box lights, by the line that carries it on screen.
    const auto linea = [this](size_t i) { return i < lblTotales.size() ? lblTotales[i] : nullptr; };
    switch (lIndex) {
    case 0: return linea(0);        // "Parcial"
    case 4: return linea(5);        // "Alicuota IVA %"
    case 6: return linea(6);        // "Alicuota IVA Recargo (R.No Insc.)  % "
    case 7: return linea(8);        // "Percepción IVA"
    case 8: return linea(9);        // "Percepción Ingresos Brutos"
    case 9: return linea(7);        // "Impuestos Internos"
    case 10: return linea(3);       // "Neto Gravado"
    case 11: return linea(4);       // "Neto No Gravado"
    case 13: return linea(1);       // "Descuento %"
    case 14: case 29: case 32: return lbldescServicios;
    case 15: case 30: case 33: return lbldescArticulos;
    case 16: case 31: case 34: return LblOtrosConceptos;
    case 28: return linea(21);      // "Alicuota IVA Adicional%"
    case 36: return linea(22);      // "Alicuota IVA Adicional%"
    default: return nullptr;
    }
}

void FrmMvVentasTotales::TxtFields_LostFocus(int Index) {
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    const bool amarilla = EsUno(caja->DataField(), {"SubServicios", "SubArticulos", "SubOtrosConceptos", "total"});
    caja->SetBackColor(amarilla ? kAmarilloClaro : kBlanco);
    caja->SetForeColor(ui::vbBlack);
    Resalta(Index, false);
}

void FrmMvVentasTotales::Resalta(int lIndex, bool Resaltado) {
    if (mAceptando) return;
    if (ui::Label* l = EtiquetaDeCaja(lIndex)) {
        QFont f = l->font();
        f.setBold(Resaltado);
        l->setFont(f);
        l->SetForeColor(Resaltado ? kAzul : 0);
    }
    if (pEsProveedores && lIndex == 10) {
        pNetoGravado = kTexto.TextoACurrency(TxtFields[10]->Text());
        mBaseNetoGravado = pNetoGravado;
    } else if (pEsProveedores && lIndex == 11) {
        pNetoNoGravado = kTexto.TextoACurrency(TxtFields[11]->Text());
        mBaseNetoNoGravado = pNetoNoGravado;
    }
    const bool subtotal = (lIndex >= 14 && lIndex <= 16) || (lIndex >= 29 && lIndex <= 34);
    if (!subtotal || !pTotalManual) return;
    const auto texto = [this](const char* campo) { return Campo(QString::fromLatin1(campo))->Text(); };
    Campo(QStringLiteral("total"))->SetLocked(false);
    pDescuento1 = kTexto.TextoADouble(texto("PorcentDescuento1"));
    pDescuento2 = kTexto.TextoADouble(texto("PorcentDescuento2"));
    pDescuento3 = kTexto.TextoADouble(texto("PorcentDescuento3"));
    mBaseServicios = MontoCampo("SubServicios");
    mBaseArticulos = MontoCampo("SubArticulos");
    mBaseOtrosConceptos = MontoCampo("SubOtrosConceptos");
    pParcial = mBaseServicios + mBaseArticulos + mBaseOtrosConceptos;
    mBaseParcial = pParcial;
    Campo(QStringLiteral("parcial"))->SetText(vb::CStr(pParcial));
    pNetoGravado = pParcial;
    Campo(QStringLiteral("NetoGravado"))->SetText(vb::CStr(pNetoGravado));
    CalcularTotales(false, false);
}

bool FrmMvVentasTotales::EsBiendeUso(const QString& QueCuenta, QString& CDAcum, QString& CdEjer) {
    bool bien = false;
    ado::Recordset rs;
    QString codigo;
    const std::vector<vb::TrappedStep> pasos{
        {"codigo", [&] { codigo = kTexto.QuitaCaracteres(QueCuenta, QString(QChar(0))).trimmed(); }},
        {"abre",
         [&] {
             QString sql = QStringLiteral("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM "
                                          "MA_CUENTAS WHERE CODIGO = ") +
                           ModGlobal::LiteralSQL(codigo);
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         }},
        {"lee",
         [&] {
             if (rs.State() != ado::adStateOpen || rs.EOF_()) {
                 CDAcum.clear();
                 CdEjer.clear();
                 return;
             }
             const vb::Variant bienes = rs.Fields(QStringLiteral("BIENES")).Value;
             bien = !vb::IsNull(bienes) && vb::CBool(bienes);
             CDAcum = kTexto.TextoCampo(rs.Fields(QStringLiteral("Codigo_Deprec_Acumulada")).Value);
             CdEjer = kTexto.TextoCampo(rs.Fields(QStringLiteral("Codigo_Deprec_Ejercicio")).Value);
         }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("UsaBienesDeUso"));
    });
    ModGlobal::gDB->CierraRecordset(rs);
    return bien;
}

// The task and other-concept fills of a voucher copy: each stored task row becomes a line of the
// task grid (its time as hours and minutes, its amounts, and on the sales side its dates,
// technician, priority and file data), each stored "OC" observation a line of the other-concept
// grid with the ledger account its first word names. The article fill is ClsCmnCptes_CopiaArticulos.cpp's.
#include "ClsCmnCptes_Copia.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace copiacpte {

namespace {

// The fill loop of the task and other-concept grids: the first source row goes into the grid's
// current last row, each later one into a new row, and one empty row follows the last; a source
// without rows leaves the grid as it was.
void Rellena(Estado& s, ado::Recordset& rs, ui::GridModel& g, const std::function<void(int)>& fila) {
    bool vacia = true;
    s.Pasos({[&] { vacia = rs.State() == ado::adStateClosed || rs.EOF_(); }});
    if (vacia) return;
    s.PrimeraFila = true;
    while (!rs.EOF_()) {
        s.Pasos({[&] {
            if (s.PrimeraFila)
                s.PrimeraFila = false;
            else
                g.SetRows(g.Rows() + 1);
        }});
        fila(g.Rows() - 1);
        rs.MoveNext();
    }
    g.SetRows(g.Rows() + 1);
}

// An amount of the current source row, in pesos when the copy converts it, in the configured
// decimals.
QString Importe(Estado& s, ado::Recordset& rs, const char* campo) {
    if (s.ConvertirMoneda) return Dinero(D(rs, campo) * D(*s.RsCpte, "Cotizacion"));
    return Dinero(vb::Trim(Campo(rs, campo)));
}

// The number the leading digits of the text give, as number text ("3 alta" gives "3"; none, "0").
QString NumeroInicial(const QString& texto) { return TextoNumero(vb::Val(texto)); }

}  // namespace

void CargaTareas(Estado& s) {
    if (!s.MSFlexGrid1) return;
    namespace T = ColTareas;
    ui::GridModel& g = *s.MSFlexGrid1;
    ado::Recordset& rs = s.RsTareas;
    Rellena(s, rs, g, [&](int f) {
        const auto celda = [&](int col, const QString& texto) { g.SetTextMatrix(f, col, texto); };
        const auto recortado = [&](int col, const char* campo) { celda(col, vb::Trim(Campo(rs, campo))); };
        s.Pasos({
            [&] {
                recortado(T::IdTarea, "IDTAREA");
                recortado(T::CodigoOriginal, "IDTAREA");
                recortado(T::Descripcion, "Descripcion");
            },
            [&] {
                int32_t horas = 0, minutos = 0;
                celda(T::Cantidad, ModGlobal::FormateaMinutos(UtilTexto().TextoADouble(Campo(rs, "Horas")), horas, minutos,
                                                              false));
            },
            [&] { celda(T::Importe, Importe(s, rs, "ValorHora")); },
            [&] { celda(T::ImporteSinIva, Importe(s, rs, "ValorHora_s_iva")); },
            [&] { celda(T::Total, Importe(s, rs, "Total")); },
        });
        if (s.Compras) return;
        s.Pasos({
            [&] {
                recortado(T::ObservAdic, "descripcionadicional");
                recortado(T::FechaInicio, "FechaEstInicio");
                recortado(T::FechaFin, "FechaEstFin");
                recortado(T::IdTecnico, "IdTecnico");
                recortado(T::FechaRealInicio, "FechaREALInicio");
                recortado(T::FechaRealFin, "FechaREALFin");
            },
            [&] {
                celda(T::Prioridad, NumeroInicial(Campo(rs, "Prioridad")));
                celda(T::Usuario, NumeroInicial(Campo(rs, "Usuario")));
            },
            [&] {
                celda(T::FhPresentacion, Campo(rs, "FHPRESENTACION"));
                celda(T::FhEmision, Campo(rs, "FhEmision"));
                celda(T::NroExp, Campo(rs, "NroExp"));
                celda(T::FhEntrega, Campo(rs, "FhEntrega"));
            },
        });
    });
}

void CargaOtrosConceptos(Estado& s) {
    if (!s.MSFlexGrid3) return;
    namespace O = ColOtrosConceptos;
    ui::GridModel& g = *s.MSFlexGrid3;
    ado::Recordset& rs = s.RsObserv;
    // The delivery-distribution program leaves the rows of a delivery note's cattle lots empty.
    const bool sinTropa = EsEjecutable("V_MV_VENTAS_SOLOREPARTO") && Es(s.TC, "RM");
    Rellena(s, rs, g, [&](int f) {
        bool tropa = false;
        s.Pasos({[&] { tropa = sinTropa && Es(Campo(rs, "NroViaje"), "TROPA"); }});
        if (tropa) return;
        s.Pasos({
            [&] { g.SetTextMatrix(f, O::Detalle, vb::Trim(Campo(rs, "Observacion"))); },
            [&] { g.SetTextMatrix(f, O::Importe, Importe(s, rs, "Importe")); },
            [&] { g.SetTextMatrix(f, O::ImporteSinIva, Importe(s, rs, "Importe_S_IVA")); },
            [&] {
                // The first word with the blank after it, when the text has one, may name the account.
                const QString texto = vb::Trim(g.TextMatrix(f, O::Detalle));
                const int p = vb::InStr(texto, QStringLiteral(" "));
                if (p <= 1) return;
                QString cuenta = vb::Left(texto, p);
                ado::RecordsetPtr rsCuenta;
                bool porOpcional = false;
                if (!ModGlobal::BuscaCuenta(cuenta, rsCuenta, true, porOpcional)) return;
                const vb::Variant titulo = Valor(*rsCuenta, "Titulo");
                ModGlobal::gDB->CierraRecordset(*rsCuenta);
                if (!vb::IsNull(titulo) && !vb::CBool(titulo)) g.SetTextMatrix(f, O::Cuenta, vb::Trim(cuenta));
            },
        });
    });
}

}  // namespace copiacpte

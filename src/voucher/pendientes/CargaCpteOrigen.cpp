// The frame of an origin voucher's load: what it reads once (return mode, partial delivery, the
// origin type's system), the key and the four queries, the delivery route handed back, the loop
// the three blocks share, the task and other-concept rows, the hand-back of the header and the
// one error trap every step runs under. The article rows are CargaCpteOrigen_Articulos.cpp's.
#include "voucher/pendientes/CargaCpteOrigen.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/VentanaCpte.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace voucher {

namespace {

QString Texto(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// The whole code must match, blanks and case aside: "np  " is "NP", but "NCFP" is not "NC", which
// is why the return test names both.
bool EsTipoCpteOrigen(const QString& tc, const char* tipo) {
    return vb::Trim(tc).compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

// An amount as the grids show it: the configured decimals, no grouping.
QString Dinero(const QString& importe) { return ModGlobal::FmtMoneda(vb::Trim(importe), vb::Variant(-1), false); }

// A stored number that must be one (an empty or non-numeric text is a conversion error).
double Numero(const QString& texto) {
    if (!vb::IsNumeric(vb::Variant(texto))) vb::Raise(vb::ErrTypeMismatch, QStringLiteral("AsignarDatosPresupuesto"));
    return vb::CDbl(vb::Variant(texto));
}

}  // namespace

// Ventana and Cmn are kept as references and must outlive this object; Datos is held by value, so
// later changes in the window do not reach it.
CargaCpteOrigen::CargaCpteOrigen(VentanaCpte& Ventana, ClsCmnCptes& Cmn, DatosVentana Datos)
    : mVentana(Ventana), mCmn(Cmn), mDatos(std::move(Datos)) {}

// A retried step runs again from its first statement, so a step has to bear repetition. After an
// abort RunTrapped gives false, and Abandono unwinds to AsignarDatosPresupuesto, the one place
// that catches it.
void CargaCpteOrigen::Pasos(std::initializer_list<std::function<void()>> pasos) const {
    const bool completa = vb::RunTrapped(pasos, [](const vb::VbError& e) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("AsignarDatosPresupuesto"));
    });
    if (!completa) throw Abandono{};
}

// A closed or exhausted header gives empty text rather than an error. What follows depends on the
// reader: vb::Val turns it into 0, while Numero raises a type mismatch.
QString CargaCpteOrigen::Cabecera(const char* campo) const {
    if (mRsCpte->State() == ado::adStateClosed || mRsCpte->EOF_()) return QString();
    return Texto(*mRsCpte, campo);
}

// An amount of 100 at a rate of 1.5 gives 150. Without a header the rate is empty text, so the
// product raises an error instead of passing the amount on unconverted.
double CargaCpteOrigen::PorCotizacion(ado::Recordset& rs, const char* campo) const {
    return Numero(Texto(rs, campo)) * Numero(Cabecera("Cotizacion"));
}

// Val takes empty text as 0, so an origin without a header does not look like route -1, the value
// CantidadesFila tests for.
double CargaCpteOrigen::IdRepartoCabecera() const { return vb::Val(Cabecera("IdReparto")); }

// The arguments go into members first, because the row methods read them from there. One group of
// steps settles the flags, builds the key and opens the queries; then each grid given is filled
// from its own recordset, while the header stays open for the rate and the route.
void CargaCpteOrigen::AsignarDatosPresupuesto(const QString& TC, const QString& SucNroLetra,
                                              const QString& IdComplemento, ui::GridModel* MSFlexGrid1,
                                              ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                              bool CargaMedidas, ado::Recordset* LrcsCpte, bool Compras,
                                              const QString& Proveedor, int16_t& IdRepartoRM, bool ConvertirMoneda) {
    // The complement goes into the statements unquoted: only a whole number is taken.
    const QString complemento = vb::Trim(IdComplemento);
    bool entero = false;
    complemento.toLongLong(&entero);
    // An empty text or one like "12a" ends the load before a query runs: the grids, LrcsCpte and
    // IdRepartoRM stay as they came. This holds for purchases too, although their key does not use
    // the complement.
    if (!entero) return;
    mTC = TC;
    mSucNroLetra = SucNroLetra;
    mCargaMedidas = CargaMedidas;
    mCompras = Compras;
    mConvertirMoneda = ConvertirMoneda;
    mRsCpte = LrcsCpte ? LrcsCpte : &mRsCptePropio;
    const UtilTexto util;
    QString prefijo, clave;
    bool entregado = true;
    try {
        // The order counts: IdRepartoRM is tested for -98 before the last step overwrites it,
        // prefix and key exist before the queries use them, and the header is open before its
        // route is read.
        Pasos({
            [&] {
                // Besides the loan-return cases, an RM origin loaded into an NC or NCFP window
                // counts as a return; FilaArticulo then turns the sign of its quantities.
                mEsDevolucion = IdRepartoRM == -98 || mDatos.DevolucionComodato ||
                                (EsTipoCpteOrigen(TC, "RM") && (EsTipoCpteOrigen(mVentana.FNTC(), "NC") || EsTipoCpteOrigen(mVentana.FNTC(), "NCFP")));
            },
            [&] {
                mEntregaParcialRemito =
                    ModGlobal::ValorBooleano(ModGlobal::Cfg(QStringLiteral("EntregaParcialRemito")), vb::Variant(true));
            },
            [&] { prefijo = Compras ? QStringLiteral("C_") : QStringLiteral("V_"); },
            [&] {
                clave = QStringLiteral(" WHERE TC = ") + ModGlobal::LiteralSQL(util.Rellena(vb::Trim(TC), 4)) +
                        QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(vb::Trim(SucNroLetra));
                if (Compras)
                    clave += QStringLiteral(" AND CUENTA = ") + ModGlobal::LiteralSQL(Proveedor);
                else
                    clave += QStringLiteral(" AND IdComplemento = ") + complemento;
            },
            [&] {
                // Compras chose the tables and the key; this flag comes from the type's own
                // SISTEMA and decides which columns are filled and whether the route is handed
                // back. Neither may stand in for the other.
                mEsOrigenCompras =
                    EsTipoCpteOrigen(ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), vb::Trim(TC), QStringLiteral("SISTEMA"),
                                                      QStringLiteral("Codigo"), ado::adBSTR, QString(), true, false),
                           "COMPRAS");
            },
            [&] {
                QString sql = QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE ") + clave +
                              QStringLiteral(" ORDER BY ID ");
                ModGlobal::gDB->AbrirRecordset(sql, *mRsCpte);
            },
            [&] {
                QString sql = QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTETAREAS ") + clave +
                              QStringLiteral(" ORDER BY ID ");
                ModGlobal::gDB->AbrirRecordset(sql, mRsTareas);
            },
            [&] {
                // An order's lines in their pallet order; lines without one first, both engines alike.
                QString sql = QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTEINSUMOS ") + clave +
                              (EsTipoCpteOrigen(TC, "NP") ? QStringLiteral(" ORDER BY PALLETS, ID ") : QStringLiteral(" ORDER BY ID "));
                ModGlobal::gDB->AbrirRecordset(sql, mRsInsumos);
            },
            [&] {
                QString sql = QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE_Observ ") + clave +
                              QStringLiteral(" AND TIPO_OBS ='OC' ") + QStringLiteral(" ORDER BY ID ");
                ModGlobal::gDB->AbrirRecordset(sql, mRsObserv);
            },
            [&] {
                // An origin without a header hands back 0 here, replacing the value the caller
                // passed in.
                if (!mEsOrigenCompras) IdRepartoRM = vb::CInt(vb::Variant(vb::Round(IdRepartoCabecera())));
            },
        });
        if (MSFlexGrid1) CargaTareas(*MSFlexGrid1);
        if (MSFlexGrid2) CargaArticulos(*MSFlexGrid2);
        if (MSFlexGrid3) CargaOtrosConceptos(*MSFlexGrid3);
    } catch (const Abandono&) {
        entregado = false;
    }
    if (entregado) {
        ModGlobal::gDB->CierraRecordset(mRsTareas);
        ModGlobal::gDB->CierraRecordset(mRsInsumos);
        ModGlobal::gDB->CierraRecordset(mRsObserv);
    } else if (LrcsCpte && LrcsCpte->State() != ado::adStateClosed) {
        // The state is tested first because an abort before the header query may find the
        // recordset still closed, and closing it again would be an error.
        LrcsCpte->Close();
    }
}

// With a grid of 2 rows and three records, the first goes into row 1, the others into new rows 2
// and 3, and an empty row 4 ends the block. Article rows can change this count by merging.
void CargaCpteOrigen::Recorre(ado::Recordset& rs, ui::GridModel& g, const std::function<void(int)>& fila) const {
    bool vacia = true;
    // A query error answered with ignore can leave the recordset closed; the block then counts as
    // empty instead of failing at EOF.
    Pasos({[&] { vacia = rs.State() == ado::adStateClosed || rs.EOF_(); }});
    if (vacia) return;
    bool primera = true;
    while (!rs.EOF_()) {
        Pasos({[&] {
            if (primera)
                primera = false;
            else
                g.SetRows(g.Rows() + 1);
        }});
        // Called outside Pasos because fila runs its own steps, so a retry repeats one of them and
        // not the whole row.
        fila(g.Rows() - 1);
        Pasos({[&] { rs.MoveNext(); }});
    }
    // This empty row is where the next origin's first record will go.
    g.SetRows(g.Rows() + 1);
}

void CargaCpteOrigen::CargaTareas(ui::GridModel& g) {
    namespace T = ColTareas;
    ado::Recordset& rs = mRsTareas;
    Recorre(rs, g, [&](int f) {
        const auto recortado = [&](int col, const char* campo) { g.SetTextMatrix(f, col, vb::Trim(Texto(rs, campo))); };
        const auto importe = [&](int col, const char* campo) {
            g.SetTextMatrix(f, col,
                            Dinero(mConvertirMoneda ? vb::CStr(vb::Variant(PorCotizacion(rs, campo))) : Texto(rs, campo)));
        };
        Pasos({
            [&] {
                recortado(T::IdTarea, "IDTAREA");
                recortado(T::CodigoOriginal, "IDTAREA");
                recortado(T::Descripcion, "Descripcion");
            },
            [&] {
                int32_t horas = 0, minutos = 0;
                g.SetTextMatrix(f, T::Cantidad,
                                ModGlobal::FormateaMinutos(Numero(vb::Trim(Texto(rs, "Horas"))), horas, minutos, false));
            },
            [&] { importe(T::Importe, "ValorHora"); },
            [&] { importe(T::ImporteSinIva, "ValorHora_s_iva"); },
            [&] { importe(T::Total, "Total"); },
        });
        // The columns below are read from the sales tables only; a purchase row ends here.
        if (mCompras) return;
        // One field to a step: ignoring a bad date loses that cell and no other.
        Pasos({
            [&] { recortado(T::ObservAdic, "descripcionadicional"); },
            [&] { recortado(T::FechaInicio, "FechaEstInicio"); },
            [&] { recortado(T::FechaFin, "FechaEstFin"); },
            [&] { recortado(T::IdTecnico, "IdTecnico"); },
            [&] { recortado(T::FechaRealInicio, "FechaREALInicio"); },
            [&] { recortado(T::FechaRealFin, "FechaREALFin"); },
            // The number the text starts with; none gives 0.
            [&] { g.SetTextMatrix(f, T::Prioridad, vb::CStr(vb::Variant(vb::Val(Texto(rs, "Prioridad"))))); },
            [&] { g.SetTextMatrix(f, T::Usuario, vb::CStr(vb::Variant(vb::Val(Texto(rs, "Usuario"))))); },
        });
    });
}

// The query has already kept only the observations of TIPO_OBS 'OC', so each record becomes a row
// without further tests.
void CargaCpteOrigen::CargaOtrosConceptos(ui::GridModel& g) {
    namespace O = ColOtrosConceptos;
    ado::Recordset& rs = mRsObserv;
    Recorre(rs, g, [&](int f) {
        const auto importe = [&](int col, const char* campo) {
            g.SetTextMatrix(f, col,
                            Dinero(mConvertirMoneda ? vb::CStr(vb::Variant(PorCotizacion(rs, campo))) : Texto(rs, campo)));
        };
        Pasos({
            [&] { g.SetTextMatrix(f, O::Detalle, vb::Trim(Texto(rs, "Observacion"))); },
            [&] { importe(O::Importe, "Importe"); },
            [&] { importe(O::ImporteSinIva, "Importe_S_IVA"); },
        });
    });
}

}  // namespace voucher

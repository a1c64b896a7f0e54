// The print driver's rules by voucher type: the clauses of the selection formula, the first sort
// field and the report asked of the report file choice. A clause's values have their apostrophes
// doubled; a type without a rule keeps what the caller passed.
#include "common/MotorReportes.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "printing/ModGlobal_ImprimirComprobante_Estado.h"
#include "printing/ModGlobal_NombreReporte.h"
#include <functional>
#include <vector>

namespace imprimircpte {

namespace {

using ModGlobal::Apostrofos;

// For these codes the payment rules treat the report as a retention and leave out the user
// condition.
const QStringList kRetenciones{"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"};

bool EsUnoDeTipos(const QString& texto, const QStringList& lista) { return UtilTexto().EstaEnLista(texto, lista); }

// What the rules read: the call, its type filled to four characters and its type-letter code.
struct Regla {
    // TL joins type and letter, FC with A giving FC-A, and is the name asked of the report choice;
    // a key without a letter gives FC-.
    explicit Regla(Impresion& impresion)
        : i(impresion), TC4(UtilTexto().Rellena(i.TC, 4)), TL(i.TC + QLatin1Char('-') + i.Letra) {}
    // Has to stay declared before TC4 and TL: members are initialised in order of declaration, and
    // both read the call through it. Being a reference, it also lets the const methods below
    // change the state.
    Impresion& i;
    QString TC4, TL;

    QString Id() const { return Apostrofos(i.Id); }
    void Agrega(const QString& clausula) const { AgregaClausula(i.Seleccion, clausula); }
    // The main file comes back as the result, and the list for the copies is handed over in the
    // same call. If the operator ignores an error, ArchivoReporte keeps its previous value.
    void Reporte(const QString& nombre, const QString& pcUsuario = QString(), const QString& clave = QString()) const {
        Paso([&] { i.ArchivoReporte = ModGlobal::NombreReporte(nombre, pcUsuario, i.ArchivosCopia, clave); });
    }
    // Looks at the report file as it is at that moment, so a rule has to ask before Reporte
    // replaces it.
    bool Retencion() const { return EsUnoDeTipos(i.ArchivoReporte, kRetenciones); }
    // The order's clause of the kitchen order reports, added even without the voucher filter.
    void Comanda(const char* reporte) const {
        // The clause always names PE, since PEC, PECO, PEBA and PEBR are different tickets of the
        // same stored order.
        Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + Id() + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
        Reporte(QLatin1String(reporte));
    }
};

QString Usuario() { return Apostrofos(ModGlobal::gPcUsuario); }

void Ventas(const Regla& r) {
    Impresion& i = r.i;
    r.Agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + Apostrofos(r.TC4) + QLatin1Char('\''));
    // Without the voucher filter only the type clause remains. With it, the complement goes in
    // without apostrophes, as a number, so an empty complement would leave the formula incomplete.
    // The user clause limits the auxiliary rows to those of this print.
    if (!i.SinFiltro)
        r.Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") +
                 i.IdComplemento + QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") +
                 Apostrofos(datosimpresion::UsuarioImpresion()) + QLatin1Char('\''));
    // Has to be read before the next line, which overwrites the report name it looks at.
    const bool variante2 = i.ArchivoReporte.trimmed().compare(QLatin1String("OT2"), Qt::CaseInsensitive) == 0;
    r.Reporte(r.TL, QString(), i.Id);
    if (!variante2) return;
    // Swaps the last four characters for the second variant's ending: OT-A.rpt becomes OT-A2.rpt.
    // It relies on the names ending in a three-letter extension with its dot.
    const auto dos = [](QString& archivo) { archivo = archivo.left(archivo.size() - 4) + QStringLiteral("2.rpt"); };
    dos(i.ArchivoReporte);
    for (int k = 1; k <= 4; ++k) dos(i.ArchivosCopia[k]);
}

void OrdenDePago(const Regla& r) {
    Impresion& i = r.i;
    // Unlike the sales rule, this one discards the selection the caller passed before adding its
    // clauses.
    i.Seleccion.clear();
    r.Agrega(QStringLiteral("{V_MV_CPTE.TC} = '") + Apostrofos(r.TC4) + QLatin1Char('\''));
    if (!i.SinFiltro) {
        QString clausula = QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() + QLatin1Char('\'');
        if (!r.Retencion()) clausula += QStringLiteral(" and {AUX_MV_CPTE.USUARIO} = '") + Usuario() + QLatin1Char('\'');
        r.Agrega(clausula);
    }
    // A retention report keeps the file name the caller asked for; only the payment order itself
    // is looked up by type and letter.
    if (!r.Retencion()) r.Reporte(r.TL);
}

void Pago(const Regla& r) {
    Impresion& i = r.i;
    i.Seleccion.clear();
    // A retention selects on the stored voucher alone and looks up its own report. Any other
    // payment selects on the auxiliary table, with the type and user clauses always present, and
    // prints LiqOPG whatever its letter.
    if (r.Retencion()) {
        r.Agrega(QStringLiteral("{V_MV_CPTE.TC} = '") + Apostrofos(r.TC4) + QLatin1Char('\''));
        if (!i.SinFiltro) r.Agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() + QLatin1Char('\''));
        r.Reporte(i.ArchivoReporte);
        return;
    }
    r.Agrega(QStringLiteral("{AUX_MV_CPTE.TC} = '") + Apostrofos(r.TC4) + QLatin1Char('\''));
    r.Agrega(QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + Usuario() + QLatin1Char('\''));
    if (!i.SinFiltro)
        r.Agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() +
                 QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + i.IdComplemento);
    r.Reporte(QStringLiteral("LiqOPG"));
}

void Recibo(const Regla& r) {
    Impresion& i = r.i;
    r.Agrega(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + Apostrofos(r.TC4) + QLatin1Char('\''));
    // Added in every case: receipts do not look at the voucher filter flag.
    r.Agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() +
             QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + i.IdComplemento);
    r.Agrega(QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + Usuario() + QLatin1Char('\''));
    // Replaces the whole list, whereas FijaOrden would change only its first entry and keep the
    // rest.
    i.Orden = QStringList{QString()};
    r.Reporte(r.TL);
}

void AutorizacionOt(const Regla& r) {
    Impresion& i = r.i;
    // The type here is AutOt, but the voucher it prints is stored as OT, so the clause is built
    // from OT and not from the call's type.
    r.Agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + Apostrofos(UtilTexto().Rellena(QStringLiteral("OT"), 4)) +
             QLatin1Char('\''));
    if (!i.SinFiltro)
        r.Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") +
                 i.IdComplemento + QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") +
                 Apostrofos(datosimpresion::UsuarioImpresion()) + QLatin1Char('\''));
    FijaOrden(i.Orden, QStringLiteral("+{Aux_Mv_Cpte.ID}"));
    r.Reporte(QStringLiteral("AutOT"));
    // All four copies print the same authorisation, so the main file replaces whatever the copies'
    // list held.
    for (int k = 1; k <= 4; ++k) i.ArchivosCopia[k] = i.ArchivoReporte;
}

void Compras(const Regla& r) {
    // The type goes in trimmed here, not filled to four characters as in the sales and payment
    // rules, and the voucher clause does not depend on the filter flag.
    r.Agrega(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() + QStringLiteral("' AND {C_MV_CPTE.TC} = '") +
             Apostrofos(r.i.TC.trimmed()) + QLatin1Char('\''));
    r.Reporte(r.TL);
}

// One row of the rule table: the types it serves and the function applied to them, either a named
// one or a lambda.
struct Fila {
    QStringList tipos;
    std::function<void(const Regla&)> aplica;
};

const std::vector<Fila>& Tabla() {
    // Built once, at the first call, and shared by later ones, so the rules must keep nothing of a
    // call in it; all they need arrives in the Regla.
    static const std::vector<Fila> tabla{
        {{"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC", "REC"}, Ventas},
        {{"OP"},
         [](const Regla& r) {
             r.Agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + Apostrofos(r.TC4) + QLatin1Char('\''));
             if (!r.i.SinFiltro) r.Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() + QStringLiteral("' "));
             FijaOrden(r.i.Orden, QStringLiteral("+{V_Mv_CpteInsumos.Id}"));
             r.Reporte(r.TL);
         }},
        {{"PE"},
         [](const Regla& r) {
             // No clause is added for PE: the selection remains the caller's, and only the first
             // sort field is blanked.
             FijaOrden(r.i.Orden, QString());
             r.Reporte(QStringLiteral("ParteConsumoPE"));
         }},
        {{"IR"},
         [](const Regla& r) {
             r.Agrega(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
             if (!r.i.SinFiltro) r.Agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + r.Id() + QStringLiteral("' "));
             FijaOrden(r.i.Orden, QString());
             r.Reporte(QStringLiteral("IR-OC"));
         }},
        {{"PEC"},
         [](const Regla& r) {
             r.Comanda("COMANDA");
             MotorReportes& m = gReportes();
             Paso([&] {
                 // Writing Destino here means the copies stage no longer finds -1 and keeps the
                 // printer. On the other path only the engine is set, and that stage sets it again
                 // from Destino.
                 if (r.i.DestinoDefault.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) == 0) {
                     r.i.Destino = static_cast<int16_t>(m.DestinoImpresora());
                     m.SetDestino(r.i.Destino);
                 } else {
                     m.SetDestino(m.DestinoPantalla());
                 }
             });
         }},
        {{"PECO"}, [](const Regla& r) { r.Comanda("COMANDA_COCINA"); }},
        {{"PEBA"}, [](const Regla& r) { r.Comanda("COMANDA_BAR"); }},
        {{"PEBR"}, [](const Regla& r) { r.Comanda("COMANDA_BAR2"); }},
        {{"T3"},
         [](const Regla& r) {
             // The selection is replaced, not extended, and it points to the OT voucher with the
             // same key. Without the voucher filter the caller's selection is left as it came.
             if (!r.i.SinFiltro)
                 r.i.Seleccion = QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() +
                                 QStringLiteral("' )");
             r.Reporte(QStringLiteral("RP_MV_3ros"), ModGlobal::gPcUsuario);
         }},
        {{"LQ"},
         [](const Regla& r) {
             // Replaces the caller's selection in every case, as this rule does not consult the
             // filter flag.
             r.i.Seleccion = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + r.Id() +
                             QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
             r.Reporte(QStringLiteral("RP_Liq_Com"), ModGlobal::gPcUsuario);
         }},
        {{"STK5", "STK7"},
         [](const Regla& r) {
             if (r.i.ArchivoReporte.compare(QLatin1String("STK5CLIENTE"), Qt::CaseInsensitive) != 0) r.Reporte(r.TL);
         }},
        {{"OPG"}, OrdenDePago},
        {{"PG", "PGFP"}, Pago},
        {{"CB", "CBCT", "CBFP"}, Recibo},
        {{"AutOt"}, AutorizacionOt},
        {{"RMC", "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO"}, Compras},
    };
    return tabla;
}

}  // namespace

void ReglasDelTipo(Impresion& i) {
    const Regla r(i);
    // There is no return at the end of this block: a stock type that also has a row in the table,
    // such as STK5, goes on to that row's rule, which may then change the report chosen here.
    if (i.EsStock) {
        r.Agrega(QStringLiteral(" {V_MV_STOCK.TC} = '") + Apostrofos(i.TC) + QLatin1Char('\''));
        if (!i.SinFiltro) r.Agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + r.Id() + QStringLiteral("' "));
        FijaOrden(i.Orden, QString());
        r.Reporte(QStringLiteral("STK5"));
    }
    // The table is searched with the trimmed type, while the clauses work with the type as it was
    // passed, filled or trimmed by each rule.
    const QString tc = i.TC.trimmed();
    for (const Fila& f : Tabla()) {
        if (!EsUnoDeTipos(tc, f.tipos)) continue;
        f.aplica(r);
        // The first matching row ends the search, so a type added to two rows would follow only
        // the upper one.
        return;
    }
}

}  // namespace imprimircpte

// The print driver: the voucher type's system, the company heading items, the printer set-up of
// the type and letter, the payment footer, then the destination, the copies and their captions,
// the kitchen printer and the engine's finishing call. The per-type rules and the kitchen split
// are in files of their own.
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "common/ModGlobal_Objetos.h"
#include "common/MotorReportes.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_SQL.h"
#include "fiscal/ModImprimeEnComandera.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "printing/ArchivoReporte.h"
#include "printing/ModGlobal_ConsultasImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante_Estado.h"

namespace imprimircpte {

namespace {

using ModGlobal::Apostrofos;
using ModGlobal::Cfg;

bool EsUno(const QString& texto, const QStringList& lista) { return UtilTexto().EstaEnLista(texto, lista); }

// The types whose business unit names the company of the heading.
const QStringList kTiposConUnidad{"OT", "PR", "RM",   "FC",   "FCE", "NC", "NCFP", "ND", "FP", "NP",
                                  "GF", "TK", "TKFC", "CB",   "CBFP", "CBCT", "OPG", "PG", "REC"};
// Purchase types printed with the voucher's two sub-reports.
const QStringList kTiposCompras{"RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC"};
// Report codes printed with the driver's single file and no formulas.
const QStringList kReportesSinFormulas{"RETIGAN", "RETIBR", "RETIVA", "RETSUSS", "STK5CLIENTE"};

// An amount of the payment footer: empty for 0, else the Currency's default text.
QString Monto(vb::Currency a) { return a.Raw() == 0 ? QString() : vb::CStr(a); }

// The caption of copy k; later copies keep the last one set.
void FijaLeyenda(QString& leyenda, int k) {
    if (k == 1) leyenda = QStringLiteral("ORIGINAL");
    else if (k == 2) leyenda = QStringLiteral("DUPLICADO");
    else if (k == 3) leyenda = QStringLiteral("TRIPLICADO");
}

// Steps 1 and 2: true when the voucher type belongs to the accounting system (its entries were
// shown and the driver ends).
bool SistemaDelTipo(Impresion& i, bool& EsContable, const QString& FechaAsiento, const QString& Formulario) {
    // Looks for a row of V_TA_CPTE with this type as its code and the given system. `hay` starts
    // false, so a query whose error the operator ignores counts as not belonging to that system.
    const auto sistema = [&i](const char* nombre) {
        bool hay = false;
        Paso([&] {
            hay = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_TA_CPTE"), i.TC, QStringLiteral("CODIGO"), nullptr,
                                                ado::adBSTR,
                                                QStringLiteral("CODIGO='") + Apostrofos(i.TC) +
                                                    QStringLiteral("' AND SISTEMA='") + QLatin1String(nombre) +
                                                    QLatin1Char('\''),
                                                true);
        });
        return hay;
    };
    // The flag is only ever raised here. A caller that passes it as true gets the entries for any
    // type, and NCPE and RN count as accounting whatever the table holds.
    if (sistema("CONTABLE") || MismoTexto(i.TC, "NCPE") || MismoTexto(i.TC, "RN")) EsContable = true;
    i.EsStock = sistema("STOCK");
    if (!EsContable) return false;
    // The option travels as a Visual Basic Boolean in 16 bits, where true is -1.
    const int16_t conCentroCosto =
        Formulario.compare(QLatin1String("Asientos con Centro de Costo"), Qt::CaseInsensitive) == 0 ? -1 : 0;
    // The result is true even if the operator ignores an error in this step, so an accounting type
    // never goes on to the voucher's own report.
    Paso([&] { ModGlobal::DatosAsientoCpte(i.TC, i.IdComprobante, FechaAsiento, conCentroCosto); });
    return true;
}

// Steps 3 to 8: the company of the voucher's business unit and the formula items of the heading.
void Encabezado(Impresion& i, const QStringList& FormulasAdicionales, const QString& Reporte) {
    // Stays empty for types outside the list and when the voucher is not found; DatosUnidadNegocio
    // is called in every case, since the name and the tax number of the heading come from it.
    QString unidad;
    if (EsUno(i.TC, kTiposConUnidad)) {
        Paso([&] {
            ado::Recordset rs;
            QString sql = QStringLiteral("Select UNegocio from v_mv_cpte WHERE TC = '") + Apostrofos(i.TC) +
                          QStringLiteral("' AND IDCOMPROBANTE = '") + Apostrofos(i.IdComprobante) + QLatin1Char('\'');
            ModGlobal::gDB->AbrirRecordset(sql, rs);
            if (rs.State() == ado::adStateOpen && !rs.EOF_())
                unidad = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("UNegocio")).Value);
            ModGlobal::gDB->CierraRecordset(rs);
        });
    }
    Paso([&] { ModGlobal::DatosUnidadNegocio(unidad, i.NombreEmpresa, i.Cuit); });
    // The list restarts with its one empty entry, the slot that AgregaFormula fills next.
    i.Formulas = QStringList{QString()};
    // Stock vouchers stop here with the company name and tax number set, but with no address
    // items, no heading formulas and none of the caller's additional ones.
    if (i.EsStock) return;
    // The values end up between apostrophes inside a formula, so their own apostrophes are
    // doubled: d'Este becomes d''Este. A plain one would close the text early.
    const auto cfg = [](const char* clave) { return Apostrofos(Cfg(QLatin1String(clave))); };
    // Kept in the state and not only added to the formulas, because the copies of T3 and LQ build
    // their own list from it. That is why it is filled before the IR test.
    i.Domicilio = QStringList{
        QStringLiteral("Direccion = '") + cfg("CALLE") + QLatin1Char(' ') + cfg("NUMERO") + QStringLiteral("  ") +
            cfg("PISO") + QLatin1Char(' ') + cfg("Departamento") + QLatin1Char('\''),
        QStringLiteral("Localidad= '") + cfg("LOCALIDAD") + QLatin1Char('\''),
        QStringLiteral("CodigoPostal= '") + cfg("CPOSTAL") + QLatin1Char('\''),
        QStringLiteral("Telefono= 'Telefono:") + Apostrofos(Cfg(QStringLiteral("TELEFONO")).trimmed()) +
            QLatin1Char('\'')};
    if (!MismoTexto(i.TC, "IR")) {
        AgregaFormula(i.Formulas, QStringLiteral("NombreEmpresa = '") + Apostrofos(i.NombreEmpresa) + QLatin1Char('\''));
        for (const QString& item : i.Domicilio) AgregaFormula(i.Formulas, item);
    }
    // The tax items depend on the report name as well as on the type: an STK5 report leaves them
    // out even when the company items were added above.
    if (!EsUno(Reporte.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"}) && !MismoTexto(i.TC, "T3") && !MismoTexto(i.TC, "IR")) {
        QString condicion;
        Paso([&] {
            condicion = ModGlobal::gDB->DatosTabla(QStringLiteral("TA_CONDIVA"), Cfg(QStringLiteral("CONDIVA")),
                                                   QStringLiteral("DESCRIPCION"), QStringLiteral("Codigo"),
                                                   ado::adBSTR, QString(), true);
        });
        AgregaFormula(i.Formulas, QStringLiteral("Condicion IVA= 'IVA:") + Apostrofos(condicion) + QLatin1Char('\''));
        AgregaFormula(i.Formulas, QStringLiteral("CUIT= 'CUIT:") + Apostrofos(i.Cuit) + QLatin1Char('\''));
    }
    for (const QString& item : FormulasAdicionales) AgregaFormula(i.Formulas, item);
}

// Steps 9 to 11: printer, copies and destination text of the type and letter.
void Configuracion(Impresion& i, bool UnaCopia) {
    // PEC has no printer set-up of its own: it is looked up as PE, while `i.TC` keeps PEC for the
    // rules that follow.
    Paso([&] {
        QString estacion;
        ModGlobal::ObtieneImpresoraComprobante(MismoTexto(i.TC, "PEC") ? QStringLiteral("PE") : i.TC, i.Letra, i.Impresora,
                                               i.CantCopias, i.CantLineas, i.DestinoDefault, estacion);
    });
    // A voucher found among the electronic ones takes its number of copies from a setting of its
    // own, replacing the one just read for the type and letter. The early return leaves only this
    // step, so the single-copy rule below still applies.
    Paso([&] {
        if (!ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), i.TC, QStringLiteral("TC"),
                                           nullptr, ado::adBSTR,
                                           QStringLiteral(" TC='") + Apostrofos(i.TC) +
                                               QStringLiteral("' AND IDCOMPROBANTE='") + Apostrofos(i.IdComprobante) +
                                               QLatin1Char('\''),
                                           true))
            return;
        const vb::Currency copias = UtilTexto().TextoACurrency(Cfg(QStringLiteral("copias_efactura")));
        // The setting is free text, so it is converted and rounded; an empty setting or 0.4 gives
        // 0, which is raised to one copy.
        i.CantCopias = static_cast<int16_t>(vb::Round(copias.ToDouble()));
        if (i.CantCopias == 0) i.CantCopias = 1;
        i.EsElectronico = true;
    });
    // Placed last so that a request for a single copy wins over both the configured and the
    // electronic count.
    if (UnaCopia) i.CantCopias = 1;
}

// Step 14: how an invoice was paid, in the footer item.
void PieDePagina(Impresion& i) {
    if (!MismoTexto(i.TC, "FC") && !MismoTexto(i.TC, "FP")) return;
    Paso([&] {
        vb::Currency a1, a2, a3, a4;
        QString d1, d2, d3, d4;
        // The call returns four means of payment, but its arguments do not run in pairs; the text
        // below puts each description next to its own amount, d1 with a1 up to d4 with a4. An
        // amount of 0 leaves only the blanks around it.
        ModGlobal::DetalleMediosDePago(i.TC, i.IdComprobante, a1, a2, d1, d2, d3, a3, d4, a4);
        AgregaFormula(i.Formulas, QStringLiteral("PieDePagina = 'Su pago: ") +
                                      Apostrofos(d1 + ' ' + Monto(a1) + ' ' + d2 + ' ' + Monto(a2) + ' ' + d3 + ' ' +
                                                 Monto(a3) + ' ' + d4 + ' ' + Monto(a4)) +
                                      QLatin1Char('\''));
    });
}

// The electronic heading formulas of a copy, read from the settings at each copy.
QStringList FormulasElectronicas(const Impresion& i) {
    const auto cfg = [](const char* clave) { return Cfg(QLatin1String(clave)).trimmed(); };
    const QString domicilio = cfg("CALLE") + ' ' + cfg("NUMERO") + QStringLiteral(" (") + cfg("CPOSTAL") +
                              QStringLiteral(") ") + cfg("Localidad") + QStringLiteral(" - ") + cfg("PROVINCIA") +
                              QStringLiteral(" Tel:") + cfg("TELEFONO");
    // The formula names are fields of the report reused for other contents: Localidad carries the
    // gross income number, Direccion the start of activities, CodigoPostal the copy's caption. The
    // caption must therefore be set before this list is built.
    return {QStringLiteral("NombreEmpresa='") + Apostrofos(i.NombreEmpresa) + QLatin1Char('\''),
            QStringLiteral("Localidad='Ingresos Brutos: ") + Apostrofos(cfg("NROINGRESOSBRUTOS")) + QLatin1Char('\''),
            QStringLiteral("Direccion='Inicio de Actividades: ") + Apostrofos(cfg("INICIOACTIVIDADES")) +
                QLatin1Char('\''),
            QStringLiteral("Encabezado='") + Apostrofos(domicilio) + QLatin1Char('\''),
            QStringLiteral("CodigoPostal='") + Apostrofos(i.Leyenda) + QLatin1Char('\'')};
}

// Asks the engine and not `i.Destino`, so the answer is right only after SetDestino has run.
bool EnImpresora() {
    MotorReportes& m = gReportes();
    return m.Destino() == m.DestinoImpresora();
}

void FaltaFormulario(const QString& archivo) {
    ui::MsgBox(QStringLiteral("No se encuentra el Formulario ") + archivo, ui::vbInformation,
               QStringLiteral("Atención"));
}

// A retry in the error dialog repeats this whole call, that is, this one copy. The overload with a
// single argument is the stage that runs through all the copies.
void Imprime(const Impresion& i, const QString& archivo, const QStringList& formulas, const QStringList& subreportes) {
    Paso([&] { gReportes().Imprimir(archivo, i.Orden, i.Seleccion, ModGlobal::gDSN, formulas, subreportes); });
}

// Step 7: copy k with its file, caption, formulas and sub-reports; the file becomes the last one.
void ImprimeCopia(Impresion& i, int k, int& n, QString& ultimo) {
    // The printer is set again for every copy, because the kitchen tickets of the copy before may
    // have left the engine on a station's printer.
    if (EnImpresora()) Paso([&] { FijaImpresora(i.Impresora); });
    // Only four files exist, so later copies repeat the fourth: copy 5 and copy 6 both print
    // `ArchivosCopia[4]`.
    n = std::min(n + 1, 4);
    const QString archivo = i.ArchivosCopia.value(n);
    const QStringList sinSubreportes{QString(), QString(), QString()};
    const auto existe = [](const QString& ruta) { return !printing::ArchivoReporte(ruta).isEmpty(); };
    const QString tc = i.TC.trimmed();
    MotorReportes& m = gReportes();
    // T3 and LQ leave before the screen test further down, so their equal copies are each sent to
    // the engine.
    if (MismoTexto(i.TC, "T3") || MismoTexto(i.TC, "LQ")) {
        if (!existe(archivo)) {
            FaltaFormulario(archivo);
        } else {
            QStringList formulas{QStringLiteral("Empresa='") + Apostrofos(Cfg(QStringLiteral("Nombre"))) +
                                 QLatin1Char('\'')};
            // The company item plus the four address items make five entries. When the address is
            // empty, as for a stock voucher, the loop below fills the list up to the same length
            // with blanks.
            formulas += i.Domicilio;
            while (formulas.size() < 5) formulas << QString();
            Imprime(i, archivo, formulas, sinSubreportes);
        }
    } else if (!existe(archivo)) {
        FaltaFormulario(archivo);
    } else if (m.Destino() == m.DestinoPantalla() && !ultimo.isEmpty() &&
               ultimo.compare(archivo, Qt::CaseInsensitive) == 0) {
        // The screen shows each run of equal files once.
    } else {
        const QStringList sinFormulas(5);
        if (EsUno(i.TC, kTiposCompras)) {
            Imprime(i, archivo, sinFormulas, {QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")});
        } else if (EsUno(i.Reporte, kReportesSinFormulas)) {
            // Tested by report code and ahead of OPG and PG, since a retention report is also
            // asked for under those types and would otherwise take their sub-report.
            Imprime(i, i.ArchivoReporte, sinFormulas, sinSubreportes);
        } else if (MismoTexto(tc, "OPG") || MismoTexto(tc, "PG")) {
            const bool conSubreporte = Cfg(QStringLiteral("ImpresionPagosConSubReporte")).compare(
                                           QLatin1String("SI"), Qt::CaseInsensitive) == 0;
            Imprime(i, archivo, sinFormulas,
                    {conSubreporte ? QStringLiteral("OPGSR") : QString(), QString(), QString()});
        } else if (MismoTexto(i.TC, "OP")) {
            Imprime(i, archivo, sinFormulas, {QStringLiteral("opSub"), QString(), QString()});
        } else if (i.EsElectronico) {
            // The caption goes into the state first, because FormulasElectronicas reads it from
            // there.
            FijaLeyenda(i.Leyenda, k);
            Imprime(i, archivo, FormulasElectronicas(i), sinSubreportes);
        } else {
            FijaLeyenda(i.Leyenda, k);
            // The caption is the fourth of five entries; the others are sent empty, so the heading
            // formulas gathered in `i.Formulas` are not repeated in this list.
            Imprime(i, archivo,
                    {QString(), QString(), QString(),
                     QStringLiteral("Encabezado = '") + Apostrofos(i.Leyenda) + QLatin1Char('\''), QString()},
                    sinSubreportes);
            // Tickets follow only a copy that reached this branch: when the screen skips a
            // repeated file, its tickets are skipped too.
            if (MismoTexto(i.TC, "NP")) ImprimeComandas(i, archivo);
        }
    }
    // Kept for the next copy's comparison. On screen the files A, A, B show A and B, while A, B, A
    // show all three, because only the copy just before is compared.
    ultimo = archivo;
}

// The second stage, from the formula list handed over to the finishing call.
void Imprime(Impresion& i) {
    MotorReportes& m = gReportes();
    // Last use of `i.Formulas`: an item added after this point would not reach the engine.
    Paso([&] { m.SetListaFormulas(i.Formulas, false); });
    const QString& texto = i.DestinoDefault;
    Paso([&] {
        // Only -1 asks for the configured destination; any other value from the caller, or one set
        // by the PEC rule, is kept. A text outside the known ones gives 0. `Destino` is the
        // caller's variable, so the resolved value goes back to it.
        if (i.Destino == -1) {
            if (MismoTexto(texto, "Pantalla") || MismoTexto(texto, "Ninguno")) i.Destino = static_cast<int16_t>(m.DestinoPantalla());
            else if (MismoTexto(texto, "Impresora")) i.Destino = static_cast<int16_t>(m.DestinoImpresora());
            else if (MismoTexto(texto, "E-M@ail")) i.Destino = static_cast<int16_t>(m.DestinoEmail());
            else i.Destino = 0;
        }
        m.SetDestino(i.Destino);
    });
    if (EnImpresora()) Paso([&] { FijaImpresora(i.Impresora); });
    // A set-up without copies still prints one.
    if (i.CantCopias == 0) i.CantCopias = 1;
    const bool comandera = texto.contains(QLatin1String("Comandera"), Qt::CaseInsensitive);
    // These two destinations send no copies from here, yet the finishing call below still runs.
    // For the executable named in the second test the fiscal text does not stop the copies.
    if (MismoTexto(texto, "Selectivo")) {
    } else if (MismoTexto(texto, "Controlador Fiscal:") && ModGlobal::NombreEjecutable() != QLatin1String("VU_VAZEZADO")) {
    } else if (comandera) {
        Paso([&] {
            // All types beginning with PE are sent as PE, and the two flags tell them apart: PECO
            // raises the first, PEBA and PEBR the second, and PE or PEC neither.
            if (i.TC.left(2).compare(QLatin1String("PE"), Qt::CaseInsensitive) == 0)
                ModImprimeEnComandera::ImprimeEnComandera(QStringLiteral("PE"), i.IdComprobante, texto,
                                                          MismoTexto(i.TC, "PECO"), MismoTexto(i.TC, "PEBA") || MismoTexto(i.TC, "PEBR"));
            else
                ModImprimeEnComandera::ImprimeEnComandera(i.TC, i.IdComprobante, texto, false, false);
        });
    } else {
        // The last file shown and the file index live outside the loop because each copy continues
        // from the one before.
        QString ultimo;
        int n = 0;
        for (int k = 1; k <= i.CantCopias; ++k) ImprimeCopia(i, k, n, ultimo);
    }
    Paso([&] { m.Finaliza(30); });
}

}  // namespace

void Paso(const std::function<void()>& sentencia) {
    // A retry runs the whole statement from its start, so whatever is passed here must be able to
    // run twice. Only VbError is caught: an Abandono thrown further in passes through without a
    // second dialog.
    for (;;) {
        try {
            sentencia();
            return;
        } catch (const vb::VbError& e) {
            const int respuesta = ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("ImprimirComprobante"));
            if (respuesta == ui::vbRetry) continue;
            if (respuesta == ui::vbIgnore) return;
            // Any answer that is neither retry nor ignore counts as an abort.
            throw Abandono{};
        }
    }
}

void AgregaClausula(QString& Seleccion, const QString& Clausula) {
    // From an empty formula, adding X and then Y gives X AND Y. A formula of blanks counts as
    // empty and simply gets the clause after them.
    if (!Seleccion.trimmed().isEmpty()) Seleccion += QStringLiteral(" AND ");
    Seleccion += Clausula;
}

void AgregaFormula(QStringList& Formulas, const QString& Item) {
    // The list always keeps a free last entry: [""] plus X gives ["X", ""], and then Y gives ["X",
    // "Y", ""]. An empty list first gets the entry that is about to be filled.
    if (Formulas.isEmpty()) Formulas << QString();
    Formulas.last() = Item;
    Formulas << QString();
}

void FijaOrden(QStringList& Orden, const QString& Campo) {
    if (Orden.isEmpty()) Orden << QString();
    // Only the first sort field is replaced; further ones passed by the caller stay.
    Orden[0] = Campo;
}

void FijaImpresora(const QString& Texto) {
    const QString t = Texto.trimmed();
    const qsizetype barra = t.indexOf(QLatin1Char('|'));
    // Only the first bar divides: "Caja | LPT1" gives Caja and LPT1, and a second bar would remain
    // in the second part.
    const QString nombre = barra < 0 ? t : t.left(barra).trimmed();
    const QString segunda = barra < 0 ? QString() : t.mid(barra + 1).trimmed();
    MotorReportes& m = gReportes();
    m.SetNombreImpresora(nombre);
    // Set even when empty, so that the second part of the printer used before does not stay with
    // the new name.
    m.SetSegundaParteImpresora(segunda);
}

}  // namespace imprimircpte

namespace ModGlobal {

void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& Reporte, QStringList& Orden, QString& Seleccion,
                         const QStringList& FormulasAdicionales, int16_t& Destino, bool SinFiltroComprobante,
                         const QString& FechaAsiento, const QString& Formulario, bool& EsContable, bool UnaCopia) {
    using namespace imprimircpte;
    // The initialiser follows the order of the first eight members of Impresion, so reordering
    // them changes what is stored. Orden, Seleccion and Destino are bound as references, which is
    // how the rules' changes reach the caller.
    Impresion i{TC, IdComprobante, IdComplemento, Reporte, Orden, Seleccion, Destino, SinFiltroComprobante};
    i.Id = IdComprobante.trimmed();
    // Taken by position from the untrimmed key: 000100000123A gives A, and a key shorter than 13
    // characters gives an empty letter.
    i.Letra = IdComprobante.mid(12, 1);
    i.ArchivoReporte = Reporte;
    bool entregada = false;   // the formula list reached the engine: refused copies must be shown
    try {
        if (SistemaDelTipo(i, EsContable, FechaAsiento, Formulario)) return;
        Encabezado(i, FormulasAdicionales, Reporte);
        Configuracion(i, UnaCopia);
        // Runs after the set-up because the PEC rule reads the configured destination, and before
        // the copies because it chooses their files.
        ReglasDelTipo(i);
        PieDePagina(i);
        // Raised before the copies start, so an abort halfway through them still leads to the
        // refused ones being shown. An accounting type, or an abort in an earlier stage, leaves
        // without that.
        entregada = true;
        Imprime(i);
    } catch (const Abandono&) {
    }
    if (!entregada) return;
    // This last step can be aborted too, so it has its own handler; Abandono must not leave the
    // driver.
    try {
        Paso([] { gReportes().MuestraNoImpresos(); });
    } catch (const Abandono&) {
    }
}

}  // namespace ModGlobal

// The voucher query dialog: the statement of each query key and type, one list row per result
// row with the columns of its group (quotations, supplier differences, transport movements or the
// general one), and the choice handed back.
#include "documents/FrmConsComprobantes.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

bool Es(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool EsUno(const QString& a, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (Es(a, t)) return true;
    return false;
}

// A field's text; empty when the statement does not select it.
QString Texto(ado::Recordset& rs, const char* campo) {
    try {
        return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
    } catch (const vb::VbError& e) {
        if (e.Number == 3265) return QString();
        throw;
    }
}

QString FechaCorta(ado::Recordset& rs) {
    const QString f = Texto(rs, "fecha");
    return f.isEmpty() ? QString() : vb::Format(rs.Fields(QStringLiteral("fecha")).Value, ModGlobal::FmtFecha());
}

// Orders listed only while a line of a finished preparation still has something to invoice.
const char* const kPreparado =
    " AND EXISTS (SELECT 1 FROM v_mv_cpteinsumos i INNER JOIN mv_preparacion_detalles d ON d.tc = i.tc AND "
    "d.idcomprobante = i.idcomprobante AND d.IdArticulo = i.IdArticulo INNER JOIN mv_preparacion p ON "
    "p.idpreparacion = d.idpreparacion WHERE i.TC = V_MV_CPTE.TC AND i.idcomprobante = V_MV_CPTE.idcomprobante AND "
    "NOT p.fecha_finalizacion IS NULL AND i.cantidadafacturar > 0 AND i.cantidadafacturar - ISNULL((SELECT "
    "MAX(a.CantidadAplicada) FROM VT_V_MV_INSUMOS_APLICACION a WHERE a.TCO_ORIGEN = i.TC AND a.IdComprobanteOrigen = "
    "i.idcomprobante AND LTRIM(a.IDARTICULO) = LTRIM(i.IDARTICULO)), 0) > 0)";

}  // namespace

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    resize(606, 348);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&cmdAceptar, QStringLiteral("&Aceptar"), QString()},
                                             {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListView1, 1);
    v->addWidget(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmConsComprobantes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (mCargada) return;
    mCargada = true;
    ConsultaCptes();
}

void FrmConsComprobantes::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ListView1->hasFocus()) {
        CmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmConsComprobantes::Encolumnar() {
    struct Columna {
        const char* titulo;
        int n;
    };
    const std::vector<Columna> general = {{"FECHA", 20}, {"COMPROBANTE", 15}, {"ID", 5},
                                          {"NOMBRE", 21}, {"Referencia", 15}, {"IMPORTE", 10}};
    const std::vector<Columna> presupuestos = {{"FECHA", 13}, {"COMPROBANTE", 15}, {"NOMBRE", 21},
                                               {"ID", 5},     {"Referencia", 21},  {"IMPORTE", 10}};
    const std::vector<Columna> otros = {{"FECHA", 13}, {"COMPROBANTE", 15}, {"CUENTA", 15},
                                        {"NOMBRE", 21}, {"CONCEPTO", 21},   {"IMPORTE", 10}};
    const std::vector<Columna> proveedores = {{"FECHA", 13}, {"COMPROBANTE", 15}, {"PROVEEDOR", 15},
                                              {"NOMBRE", 21}, {"CONCEPTO", 21},   {"IMPORTE", 10}};
    const std::vector<Columna> transporte = {{"ID", 5}, {"COMPROBANTE", 15}, {"COMPLEMENTO", 6}, {"FECHA", 20}, {"CUENTA", 13}};
    const std::vector<Columna>& c =
        Es(TC, "RM-T")   ? transporte
        : Es(TC, "PR")   ? presupuestos
        : EsUno(TC, {"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"}) ? general
        : EsUno(TC, {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC", "NCPE", "NDPR"}) ? proveedores
                                                                                        : otros;
    ListView1->clear();
    ListView1->setColumnCount(static_cast<int>(c.size()));
    QStringList titulos;
    for (const Columna& col : c) titulos << QString::fromLatin1(col.titulo);
    ListView1->setHeaderLabels(titulos);
    const QFontMetrics fm(font());
    for (int i = 0; i < static_cast<int>(c.size()); ++i)
        ListView1->setColumnWidth(i, fm.horizontalAdvance(QString(c[static_cast<size_t>(i)].n, QLatin1Char('X'))));
}

QString FrmConsComprobantes::SentenciaConsulta() const {
    const QString tipo = QStringLiteral("TC = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(TC.trimmed(), 4));
    const bool conFiltro = !filtro.trimmed().isEmpty();
    const QString condicion = QStringLiteral(" AND ") + filtro;
    const QString ordenA = QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
    const QString ordenB = QStringLiteral(" ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO");
    const bool preparados =
        ModGlobal::Cfg(QStringLiteral("FacturaNPPreparadas")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    const QString nueve = QStringLiteral("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe");
    const QString observaciones = QStringLiteral(", ISNULL(OBSERVACIONES, COMENTARIOS) AS OBSERVACIONES, "
                                                 "ISNULL(OBSERVACIONES, COMENTARIOS) AS COMENTARIOS");

    if (EsUno(TC, {"NCPE", "NDPR"}))
        // The pending entries: their first lines, unless the caller names which.
        return QStringLiteral("SELECT * FROM MV_ASIENTOS with(nolock) WHERE ") + tipo +
               (conFiltro ? condicion : QStringLiteral(" AND SECUENCIA = 1")) +
               QStringLiteral(" ORDER BY SUCURSAL, NUMERO, LETRA DESC");
    if (Es(TC, "RM") && mTransporte) {
        // The trip's delivery notes invoiced and not yet reviewed, one row per movement.
        QString f = filtro;
        f.remove(QRegularExpression(QStringLiteral("where"), QRegularExpression::CaseInsensitiveOption));
        const QString columnas = QStringLiteral("V_MV_Stock.TC, V_MV_Stock.IDCOMPROBANTE, V_MV_Stock.IDCOMPLEMENTO, "
                                                "V_MV_Stock.FECHA, V_MV_Stock.CUENTAPROVEEDOR");
        return QStringLiteral("SELECT ") + columnas +
               QStringLiteral(" FROM V_MV_Stock LEFT JOIN MV_APLICACION ON V_MV_Stock.IDCOMPROBANTE = "
                              "MV_APLICACION.IDComprobante_Origen AND V_MV_Stock.TC = MV_APLICACION.Tco_Origen WHERE "
                              "V_MV_Stock.TC = 'RM' AND V_MV_Stock.IDVIAJE = 'TTE' AND V_MV_Stock.Revisado = 0 AND "
                              "(MV_APLICACION.TC = 'FC' OR MV_APLICACION.TC = 'TKFC' OR MV_APLICACION.TC = 'TK')") +
               (f.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + f) + QStringLiteral(" GROUP BY ") + columnas +
               QStringLiteral(" ORDER BY V_MV_Stock.FECHA DESC, V_MV_Stock.IDCOMPROBANTE, V_MV_Stock.IDCOMPLEMENTO");
    }
    if (Es(TC, "RM") && mPendientes) {
        // An invoice made from a delivery note does not finish it; a note whose every line the
        // vouchers made from it took whole has nothing left to load, so the lists leave it out.
        const QString conLineaPendiente = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM V_RemitosPendientes p WHERE p.TC = V_MV_CPTE.TC AND p.IDCOMPROBANTE = "
            "V_MV_CPTE.IDCOMPROBANTE AND p.IdComplemento = V_MV_CPTE.IdComplemento)");
        const bool contado = ModGlobal::CfgEsSI(QStringLiteral("UsaRemitoContado"));
        if (conFiltro && contado)
            return QStringLiteral("SELECT ") + nueve + QStringLiteral(", '' AS OBSERVACIONES FROM V_RemitosPendientes with(nolock) WHERE ") +
                   tipo + condicion + ordenA;
        if (conFiltro)
            return QStringLiteral("SELECT ") + nueve + observaciones +
                   QStringLiteral(", FechaHora_Grabacion FROM V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND ") + tipo +
                   condicion + QStringLiteral(" AND FINALIZADA = 0 AND BLOQUEADA = 0") + conLineaPendiente + ordenA;
        if (contado && !ModGlobal::CfgEsSI(QStringLiteral("EntregaParcialRemito")))
            return QStringLiteral("SELECT ") + nueve + QStringLiteral(" FROM V_RemitosPendientes with(nolock) WHERE ") + tipo + ordenA;
        return QStringLiteral("SELECT ") + nueve +
               QStringLiteral(", Fechahora_grabacion, fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND ") +
               tipo + QStringLiteral(" AND FINALIZADA = 0 AND BLOQUEADA = 0") + conLineaPendiente + ordenA;
    }
    const QString columnasOT = QStringLiteral("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPlemento, ID, FECHA, Importe");
    if (Es(TC, "OT") && (mPendientes || conFiltro))
        return QStringLiteral("SELECT ") + columnasOT +
               QStringLiteral(", FechaHora_Grabacion, FechaHOra_Modificacion FROM V_OT_Pendientes with(nolock) WHERE ") + tipo +
               condicion + ordenA;
    if (Es(TC, "OT"))
        return QStringLiteral("SELECT ") + columnasOT + QStringLiteral(" FROM V_OT_Pendientes with(nolock) WHERE ") + tipo + ordenA;
    if (Es(TC, "NP") && mPendientes) {
        const QString columnas = QStringLiteral("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, FECHA, Importe, "
                                                "FechaPreparacion, fechahora_grabacion, IdPalm") +
                                 observaciones;
        const QString pendiente = QStringLiteral(" AND FINALIZADA = 0 AND anulada = 0");
        if (preparados)
            return QStringLiteral("SELECT * FROM V_MV_CPTE with(nolock) WHERE ") + tipo + (conFiltro ? condicion : QString()) +
                   pendiente + QLatin1String(kPreparado) + ordenA;
        if (conFiltro)
            return QStringLiteral("SELECT ") + columnas + QStringLiteral(", fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE ") +
                   tipo + condicion + pendiente + ordenA;
        return QStringLiteral("SELECT ") + columnas +
               QStringLiteral(", fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE ") +
               tipo + pendiente + ordenA;
    }
    if (Es(TC, "PR") && mPendientes) {
        // The quotations in force (VigenciaPresupuestos days back from the server's date) and, with
        // NPSinAprobar "NO", only approved ones.
        const long dias = std::lround(vb::Val(ModGlobal::Cfg(QStringLiteral("VigenciaPresupuestos"))));
        const QString vigencia =
            dias > 0 ? QStringLiteral(" AND fecha >= ") +
                           ModGlobal::LiteralSQL(ModGlobal::FechaHoraServidor().date().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")))
                     : QString();
        const QString aprobados = ModGlobal::Cfg(QStringLiteral("NPSinAprobar")).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0
                                      ? QStringLiteral(" AND APROBADO = 1")
                                      : QString();
        if (conFiltro)
            return QStringLiteral("SELECT ") + nueve +
                   QStringLiteral(", comentarios, Fechahora_grabacion, fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE ") + tipo +
                   aprobados + condicion + vigencia + QStringLiteral(" AND FINALIZADA = 0") + ordenA;
        return QStringLiteral("SELECT ") + nueve + QStringLiteral(", comentarios FROM V_PR_PENDIENTES with(nolock) WHERE ") + tipo +
               vigencia + aprobados + ordenA;
    }
    if (Es(TC, "FP")) {
        QString f = filtro;
        f.remove(QRegularExpression(QStringLiteral("where"), QRegularExpression::CaseInsensitiveOption));
        return QStringLiteral("SELECT ") + nueve +
               QStringLiteral(", Fechahora_grabacion, fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE ") + tipo +
               (f.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + f) + QStringLiteral(" AND FINALIZADA = 0") + ordenA;
    }
    // Any other type, all the columns of the voucher.
    const QString todas = QStringLiteral("SELECT * FROM V_MV_CPTE with(nolock) WHERE ");
    const bool rmONP = EsUno(TC, {"RM", "NP"});
    if (conFiltro && (rmONP || (Es(TC, "NP") && preparados)))
        return todas + QStringLiteral("COMPLEMENTARIO = 0 AND ") + tipo + condicion +
               QStringLiteral(" AND FINALIZADA = 0 AND BLOQUEADA = 0") +
               (Es(TC, "NP") && preparados ? QLatin1String(kPreparado) : QLatin1String("")) + ordenB;
    if (conFiltro) return todas + tipo + condicion + ordenB;
    if (Es(TC, "RM")) return todas + QStringLiteral("COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND ") + tipo + ordenB;
    if (Es(TC, "NP") && preparados) return todas + tipo + QLatin1String(kPreparado) + ordenB;
    return todas + tipo + ordenB;
}

void FrmConsComprobantes::ConsultaCptes() {
    ado::Recordset rs;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Clave"),
         [&] {
             ListView1->clear();
             mPendientes = mTransporte = false;
             static const char* const kClaves[][2] = {{"RM/PENDIENTES", "RM"}, {"NP/PENDIENTES", "NP"},
                                                      {"OT/PENDIENTES", "OT"}, {"PR/PENDIENTES", "PR"}};
             for (const auto& k : kClaves)
                 if (Es(TC, k[0])) {
                     TC = QString::fromLatin1(k[1]);
                     mPendientes = true;
                 }
             if (Es(TC, "FP/PENDIENTES")) TC = QStringLiteral("FP");
             if (Es(TC, "FC/ANTICIPOS")) TC = QStringLiteral("FC");
             if (Es(TC, "RM/TRANSPORTE")) {
                 TC = QStringLiteral("RM-T");
                 mTransporte = true;
             }
         }},
        {QStringLiteral("Columnas"),
         [&] {
             Encolumnar();
             if (mTransporte) TC = QStringLiteral("RM");
         }},
        {QStringLiteral("Abre"),
         [&] {
             QString sql = SentenciaConsulta();
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         }},
        {QStringLiteral("Llena"),
         [&] {
             const bool presupuestos = Es(TC, "PR");
             const bool transporte = Es(TC, "RM") && mTransporte;
             const bool diferencias = EsUno(TC, {"NCPE", "NDPR"});
             const bool pedidosPendientes = Es(TC, "NP") && mPendientes;
             while (!rs.EOF_()) {
                 const QString tc = Texto(rs, "TC");
                 if (!(pedidosPendientes && Es(tc, "NP") && Texto(rs, "FechaPreparacion").isEmpty())) {
                     QStringList celdas;
                     if (transporte) {
                         celdas = {QString(), Texto(rs, "IdComprobante"), Texto(rs, "IdComplemento"), FechaCorta(rs),
                                   Texto(rs, "CuentaProveedor")};
                     } else if (diferencias) {
                         const QString cuenta = Texto(rs, "Cuenta");
                         celdas = {FechaCorta(rs),
                                   Texto(rs, "Sucursal") + Texto(rs, "Numero") + Texto(rs, "Letra"),
                                   cuenta,
                                   ModGlobal::gDB->DatosTabla(QStringLiteral("VT_PROVEEDORES"), cuenta.trimmed(),
                                                              QStringLiteral("RAZON_SOCIAL"), QStringLiteral("Codigo")),
                                   Texto(rs, "Detalle"),
                                   Texto(rs, "Importe")};
                     } else if (presupuestos) {
                         celdas = {FechaCorta(rs), Texto(rs, "IdComprobante"), Texto(rs, "Nombre"), QString(),
                                   Texto(rs, "comentarios"), Texto(rs, "Importe")};
                     } else {
                         const QString grabacion = Texto(rs, "FechaHora_Grabacion").trimmed();
                         const QString momento =
                             grabacion.isEmpty()
                                 ? FechaCorta(rs)
                                 : vb::Format(rs.Fields(QStringLiteral("FechaHora_Grabacion")).Value, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
                         QString referencia;
                         if (EsUno(TC, {"NP", "FC", "RM"})) {
                             referencia = Texto(rs, "comentarios");
                             if (referencia.isEmpty()) referencia = Texto(rs, "Observaciones");
                         }
                         celdas = {momento,
                                   Texto(rs, "IdComprobante"),
                                   EsUno(TC, {"OT", "FC", "NP"}) ? Texto(rs, "IdComplemento") : QString(),
                                   Texto(rs, "Nombre"),
                                   referencia,
                                   Texto(rs, "Importe")};
                     }
                     new QTreeWidgetItem(ListView1, celdas);
                 }
                 rs.MoveNext();
                 QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
             }
         }},
        {QStringLiteral("Cierra"), [&] { ModGlobal::gDB->CierraRecordset(rs); }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        if (e.Number == 3265 || e.Number == 380) return static_cast<int>(vb::TrapIgnore);
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString());
    });
    if (ListView1->topLevelItemCount() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void FrmConsComprobantes::CmdAceptar_Click() {
    const QList<QTreeWidgetItem*> elegidos = ListView1->selectedItems();
    if (elegidos.isEmpty()) {
        NroComprobante.clear();
    } else {
        const QTreeWidgetItem* fila = elegidos.first();
        NroComprobante = fila->text(1);
        if (Es(TC, "PR"))
            IdComplemento = QStringLiteral("0");
        else if (EsUno(TC, {"FCC", "NCC", "LNCC", "NCPE", "NDPR", "NCCP", "NDC", "LNDC", "RMC"}))
            Proveedor = fila->text(2);
        else if (EsUno(TC, {"OT", "NP", "FC", "RM", "ND", "NC", "NCFP", "OP", "FP", "GF"}))
            IdComplemento = fila->text(2);
    }
    accept();
}

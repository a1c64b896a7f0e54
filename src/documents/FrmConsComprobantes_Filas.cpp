// The rows of the voucher query: the row group of the type and marks, each group's cells and the
// row's state image. A column the statement does not select leaves its cell empty.
#include "documents/FrmConsComprobantes.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Format.h"

// Turns the current row of the result into one item of the list. Fila picks a row group by TC and
// the run's marks, sets out that group's cells in a fixed order and names a state image. Column
// text goes through Campo, which looks the name up in mCampos first, so a column the statement did
// not select gives empty text and is never asked of the recordset. mCampos must therefore hold the
// column names of the current run before the first row is turned into an item.
QString FrmConsComprobantes::Campo(ado::Recordset& rs, const char* campo) const {
    if (!mCampos.contains(QString::fromLatin1(campo).toLower())) return QString();
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// Campo is asked first, so vb::Format never receives a missing or empty date.
QString FrmConsComprobantes::FechaCorta(ado::Recordset& rs) const {
    return Campo(rs, "fecha").isEmpty() ? QString() : vb::Format(rs.Fields(QStringLiteral("fecha")).Value, ModGlobal::FmtFecha());
}

// Returns false before touching item, so a row left out leaves the caller's item as it was. The
// tests run in order: RM with the transport mark has its own cells, while any other RM falls
// through to the last group.
bool FrmConsComprobantes::Fila(ado::Recordset& rs, LookupList::Item& item) {
    // A missing column and a NULL both count as false, so a mark changes the image only when it is
    // really set.
    const auto verdadero = [&](const char* campo) {
        if (!mCampos.contains(QString::fromLatin1(campo).toLower())) return false;
        const vb::Variant v = rs.Fields(QLatin1String(campo)).Value;
        return !vb::IsNull(v) && v.toBool();
    };
    QString imagen = TC;
    QStringList celdas;
    if (EsTipo(TC, {"RM"}) && mTransporte) {
        imagen.clear();
        celdas = {QString(), Campo(rs, "IdComprobante"), Campo(rs, "IdComplemento"), FechaCorta(rs), Campo(rs, "CuentaProveedor")};
    } else if (EsTipo(TC, {"T3"})) {
        imagen.clear();
        celdas = {Campo(rs, "id"), FechaCorta(rs), Campo(rs, "IdComprobante"), Campo(rs, "IdComplemento"), Campo(rs, "FECHAENVIADO"),
                  Campo(rs, "FECHARECIBIDO")};
    } else if (EsTipo(TC, {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC"})) {
        if (verdadero("ANULADA")) imagen = QStringLiteral("Anulado");
        celdas = {FechaCorta(rs), Campo(rs, "IdComprobante"), Campo(rs, "Cuenta"), Campo(rs, "Nombre"), QString(), Campo(rs, "Importe")};
    } else if (EsTipo(TC, {"NCPE", "NDPR"})) {
        const QString cuenta = Campo(rs, "Cuenta");
        celdas = {FechaCorta(rs),
                  Campo(rs, "Sucursal") + Campo(rs, "Numero") + Campo(rs, "Letra"),
                  cuenta,
                  ModGlobal::gDB->DatosTabla(QStringLiteral("VT_PROVEEDORES"), cuenta.trimmed(), QStringLiteral("RAZON_SOCIAL"),
                                             QStringLiteral("Codigo")),
                  Campo(rs, "Detalle"),
                  Campo(rs, "Importe")};
    } else if (EsTipo(TC, {"PR"})) {
        // ANULADA is tested after the default image is set, so a cancelled quotation shows
        // Anulado.
        imagen = QStringLiteral("PR");
        if (verdadero("ANULADA")) imagen = QStringLiteral("Anulado");
        celdas = {FechaCorta(rs), Campo(rs, "IdComprobante"), Campo(rs, "Nombre"), QString(), Campo(rs, "comentarios"), Campo(rs, "Importe")};
    } else if (EsTipo(TC, {"OC"})) {
        imagen = QStringLiteral("OC");
        // The later test wins: a row with both Garantia and ANULADA set shows Anulado, not OCG.
        if (verdadero("Garantia")) imagen = QStringLiteral("OCG");
        if (verdadero("ANULADA")) imagen = QStringLiteral("Anulado");
        const QString numero = Campo(rs, "IdComprobante");
        celdas = {FechaCorta(rs),
                  Campo(rs, "Cuenta") + QLatin1Char(' ') + Campo(rs, "Nombre"),
                  numero,
                  Campo(rs, "Importe"),
                  Campo(rs, "comentarios"),
                  ModGlobal::gDB->DatosTabla(QStringLiteral("v_mv_stock"), QStringLiteral("OC"), QStringLiteral("idcomprobante"),
                                             QStringLiteral("TC_origen"), ado::adBSTR,
                                             QStringLiteral("TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN = ") +
                                                 ModGlobal::LiteralSQL(numero))};
    } else {
        if (verdadero("ANULADA"))
            imagen = QStringLiteral("Anulado");
        else if (verdadero("APROBADO"))
            imagen = QStringLiteral("Aprobado");
        if (EsTipo(TC, {"NP"}) && mPendientes && EsTipo(Campo(rs, "TC"), {"NP"})) {
            // A pending order is listed once it has been prepared.
            if (Campo(rs, "FechaPreparacion").isEmpty()) return false;
            imagen = QStringLiteral("Aprobado");
        }
        // The full time stamp is preferred; when the statement does not select it, or it is NULL,
        // the cell falls back to the plain date.
        const QString grabacion = Campo(rs, "FechaHora_Grabacion").trimmed();
        const QString momento = grabacion.isEmpty() ? FechaCorta(rs)
                                                    : vb::Format(rs.Fields(QStringLiteral("FechaHora_Grabacion")).Value,
                                                                 QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        QString referencia;
        if (EsTipo(TC, {"NP", "FC", "RM"})) {
            referencia = Campo(rs, "comentarios");
            if (referencia.isEmpty()) referencia = Campo(rs, "Observaciones");
        }
        celdas = {momento,
                  Campo(rs, "IdComprobante"),
                  EsTipo(TC, {"OT", "FC", "NP"}) ? Campo(rs, "IdComplemento") : QString(),
                  Campo(rs, "Nombre"),
                  referencia,
                  Campo(rs, "Importe")};
    }
    // The first cell is the item's own text and the rest are its subitems, so six cells give one
    // text and five subitems. Every group must fill at least one cell, since takeFirst needs a
    // non-empty list.
    item.Text = celdas.takeFirst();
    item.SubItems = celdas;
    if (!imagen.isEmpty()) {
        // The index is 1-based, so 3 reads element 2 of the tag list; anything below 1 leaves the
        // icon empty.
        const int16_t indice = ObtieneIndiceImagen(imagen);
        item.Icon = indice >= 1 ? ImageList1().at(indice - 1) : QString();
    }
    return true;
}

// The voucher action log (V_MV_CPTEACCIONES) and the database error record (AUX_ERR). Every step
// that fails is passed over: these traces must never stop a save or a voucher window.
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace ModGlobal {

namespace {

// The open "IN" row: its voucher type, identifier and exact FECHAHORA text (empty: none open).
QString gAccionTC;
QString gAccionIdComprobante;
QString gAccionFechaHora;

int PassOver(const vb::VbError&) { return vb::TrapIgnore; }

// Day/month/year with a 24-hour time: the data layer reads it the same way whatever the
// workstation's regional settings, and no afternoon mark can be lost.
QString ActionTimeText(const QDateTime& d) { return vb::Format(d, QStringLiteral("dd/mm/yyyy hh:nn:ss")); }

// The statement that adds one action row: the eight pairs in the table's column order.
QString InsertAction(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                     const QString& Tipo, const QString& FechaHora, const QString& Texto) {
    gCamposSQL = {
        {QStringLiteral("TC"), LiteralSQL(UtilTexto().Rellena(vb::Trim(TC), 4))},
        {QStringLiteral("IdComprobante"), LiteralSQL(IdComprobante)},
        {QStringLiteral("IdComplemento"), IdComplemento},
        {QStringLiteral("Tipo_accion"), LiteralSQL(Tipo)},
        {QStringLiteral("FECHAHORA"), LiteralSQL(FechaHora)},
        {QStringLiteral("Usuario"), LiteralSQL(gUsuarioLogeado)},
        {QStringLiteral("PC"), LiteralSQL(UtilSistema().NombreEquipo())},
        {QStringLiteral("SYSTEMUSER"), LiteralSQL(Texto)},
    };
    QString sql = QStringLiteral("INSERT INTO V_MV_CPTEACCIONES ");
    ArmaValoresInsert(sql, gCamposSQL, true);
    return sql;
}

// The conditions that find an open row (by default the one held since its insert).
QString OpenRowCondition(const QString& TC = gAccionTC, const QString& IdComprobante = gAccionIdComprobante,
                         const QString& FechaHora = gAccionFechaHora) {
    return QStringLiteral(" WHERE TC = ") + LiteralSQL(UtilTexto().Rellena(vb::Trim(TC), 4)) +
           QStringLiteral(" AND IdComprobante = ") + LiteralSQL(IdComprobante) +
           QStringLiteral(" AND Tipo_accion = 'IN' AND FECHAHORA = ") + LiteralSQL(FechaHora);
}

QString OpenRowQuery(const QString& condicion = OpenRowCondition()) {
    return QStringLiteral("SELECT ID FROM V_MV_CPTEACCIONES") + condicion;
}
QString OpenRowUpdate(const QString& Texto, const QString& condicion = OpenRowCondition()) {
    return QStringLiteral("UPDATE V_MV_CPTEACCIONES SET SYSTEMUSER = ") + LiteralSQL(Texto) + condicion;
}

void Run(QString sql) { gDB->EjecutaConsultaSQL(sql); }

// Opens the row for this voucher and inserts it.
void InsertOpenRow(const QString& TC, const QString& IdComprobante, const QString& Texto) {
    vb::RunTrapped(
        {
            [&] {
                gAccionTC = TC;
                gAccionIdComprobante = IdComprobante;
                gAccionFechaHora = ActionTimeText(FechaHoraServidor());
            },
            [&] {
                Run(InsertAction(TC, IdComprobante, QStringLiteral("0"), QStringLiteral("IN"), gAccionFechaHora,
                                 Texto));
            },
        },
        PassOver);
}

}  // namespace

void RegistraAccionComprobante(const QString& TC, const QString& IdComprobante, QString& Texto, bool Cierre,
                               bool Olvidar) {
    if (Olvidar) {
        gAccionFechaHora.clear();
        return;
    }
    enum class Paso { IN, AC, CI } paso = Paso::IN;
    vb::RunTrapped(
        {
            [&] {
                // The closing removes the row and writes no text: no server time is asked for it.
                if (Cierre) {
                    paso = Paso::CI;
                    return;
                }
                if (gAccionFechaHora.isEmpty()) {
                    Texto = QStringLiteral("$ ") + Texto;
                } else {
                    paso = Paso::AC;
                    Texto = vb::CStr(vb::Variant(FechaHoraServidor())) + QStringLiteral(" $ ") + Texto;
                }
            },
        },
        PassOver);

    switch (paso) {
    case Paso::IN:
        InsertOpenRow(TC, IdComprobante, Texto);
        break;
    case Paso::AC: {
        ado::Recordset rs;
        bool hallada = true;
        vb::RunTrapped(
            {
                [&] {
                    QString sql = OpenRowQuery();
                    gDB->AbrirRecordset(sql, rs);
                },
                [&] { hallada = rs.State() == ado::adStateOpen && !rs.EOF_(); },
                [&] {
                    // Someone removed the open row: start a new one for this voucher.
                    if (!hallada) {
                        gAccionFechaHora.clear();
                        InsertOpenRow(TC, IdComprobante, Texto);
                    }
                },
                [&] { gDB->CierraRecordset(rs); },
                [&] { Run(OpenRowUpdate(Texto)); },
            },
            PassOver);
        break;
    }
    case Paso::CI: {
        const QString cierre = SentenciaCierreAccion();
        if (!cierre.isEmpty()) vb::RunTrapped({[&] { Run(cierre); }}, PassOver);
        break;
    }
    }
}

bool HayAccionAbierta() { return !gAccionFechaHora.isEmpty(); }

QString SentenciaCierreAccion() {
    if (gAccionFechaHora.isEmpty()) return QString();
    const QString sql = QStringLiteral("DELETE FROM V_MV_CPTEACCIONES") + OpenRowCondition();
    gAccionFechaHora.clear();
    return sql;
}

QStringList SentenciasAccionAbierta(const QString& TC) {
    const QString fecha = ActionTimeText(QDateTime::currentDateTime());
    const auto campos = gCamposSQL;   // InsertAction builds its row there
    const QString alta = InsertAction(TC, QString(), QStringLiteral("0"), QStringLiteral("IN"), fecha, QStringLiteral("$ "));
    gCamposSQL = campos;
    const QString condicion = OpenRowCondition(TC, QString(), fecha);
    return {alta, OpenRowQuery(condicion), OpenRowUpdate(fecha + QStringLiteral(" $ "), condicion)};
}

void RegistraAltaBajaModif(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                           bool EsAlta, bool EsModificacion, bool /*EsBaja*/, const QString& Texto) {
    vb::RunTrapped(
        {
            [&] {
                const QString tipo = EsAlta ? QStringLiteral("A") : EsModificacion ? QStringLiteral("M")
                                                                                   : QStringLiteral("B");
                // The complement goes in as a bare number, never as the caller's text.
                const QString complemento = gDB->SQLValue(IdComplemento, QStringLiteral("@"));
                Run(InsertAction(TC, IdComprobante, complemento, tipo, ActionTimeText(FechaHoraServidor()), Texto));
            },
        },
        PassOver);
}

void RegistraErrorBD(const QString& SentenciaSQL, QString& Proceso, int32_t ErrorNativo, const QString& Descripcion) {
    ado::Recordset rs;
    vb::RunTrapped(
        {
            [&] {
                if (Proceso.isEmpty()) Proceso = NombreEjecutable();
            },
            [&] {
                QString sql = QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) ");
                gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
            },
            [&] {
                if (rs.State() != ado::adStateOpen) return;
                // The minute the row was written, as the "dd/mm/yy hh:mm" pattern keeps it.
                const QDateTime ahora = vb::Now();
                const QDateTime minuto(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute()),
                                       ahora.timeSpec());
                rs.AddNew();
                rs.SetValue(QStringLiteral("Proceso"), Proceso);
                rs.SetValue(QStringLiteral("fecha"), minuto);
                rs.SetValue(QStringLiteral("Error"), static_cast<int>(ErrorNativo));
                rs.SetValue(QStringLiteral("Descripcion"), UtilTexto().AjustaTexto(Descripcion, 250));
                rs.SetValue(QStringLiteral("sql"), SentenciaSQL);
                rs.SetValue(QStringLiteral("PC"), UtilSistema().NombreEquipo());
                rs.SetValue(QStringLiteral("Usuario"), gDB->gUsuario);
                rs.Update();
            },
            [&] { gDB->CierraRecordset(rs); },
        },
        PassOver);
}

}  // namespace ModGlobal

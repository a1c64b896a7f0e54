// After a voucher number is used: the booklet of the type's numbering alias moves on to the next
// number, only ever forward, and booklets that keep control rows record the number used. The
// statements either go back to the caller's batch or run at once.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include <optional>

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;

namespace {

bool Igual(const QString& a, const QString& b) { return vb::Trim(a).compare(b, Qt::CaseInsensitive) == 0; }

// The system condition of the fallback table: "VENTAS" and "Zureri" both mark the sales side.
QString CondicionSistema(const QString& Sistema) {
    const QString s = vb::Trim(Sistema);
    if (Igual(s, QStringLiteral("VENTAS")) || Igual(s, QStringLiteral("Zureri")))
        return QStringLiteral("(SISTEMA = 'VENTAS' OR SISTEMA = 'Zureri')");
    return QStringLiteral("SISTEMA = '") + Apostrofos(s) + "'";
}

}  // namespace

QString ObtieneTCNumeracion(const QString& TC) {
    QString auxiliar;
    const QString alias = vb::Trim(ModGlobal::Cfg(QStringLiteral("NUM_") + vb::Trim(TC), auxiliar));
    return alias.isEmpty() ? TC : alias;
}

void ActualizaUltimoNroCpte(QString& TC, const QString& Sistema, const QString& Sucursal, const QString& Numero,
                            QString& Letra, bool GeneraSentencia, QString& SentenciaSQL, bool RegistraControl,
                            bool SinActualizar, const TalonariosCpte* Leidos) {
    const QString original = TC;
    bool adelante = true;
    bool listo = false;
    bool hallado = false;
    QString tabla, condicion;
    ado::Recordset rs;
    // The booklet row being moved on: one of the type's booklets read once, or the fallback table's.
    ado::RecordsetPtr talonario;
    ado::Recordset* fila = &rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    const auto lee = [&](const QString& consulta) {
        QString sql = consulta;
        db.AbrirRecordset(sql, rs, &db.gCnn);
        fila = &rs;
    };
    const vb::Currency numero = Valor(Numero);
    // The minute of the write, as the booklet's modification time.
    const auto ahora = [] { return vb::Now().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm':00'")); };

    // The UPDATE of the booklet row just read, on either table. It only moves the counter forward
    // at the moment it runs, so a statement built from a stale read never moves it back below a
    // number another station has used meanwhile.
    const auto actualizacion = [&](bool conFecha) {
        const QString columna = Columna(Letra, QStringLiteral("_ULTIMO_NRO"));
        QString sql = QStringLiteral(" UPDATE ") + tabla + QStringLiteral(" SET ") + columna + QStringLiteral(" = ") +
                      Entero(numero);
        if (conFecha) sql += QStringLiteral(", FechaHora_Modificacion = '") + ahora() + "'";
        sql += condicion;
        sql += QStringLiteral(" AND (") + columna + QStringLiteral(" IS NULL OR ") + columna + QStringLiteral(" < ") +
               Entero(numero) + ")";
        return sql;
    };
    const auto control = [&] {
        if (!Igual(Texto(*fila, QStringLiteral("SISTEMA")), QStringLiteral("Contable")) && !RegistraControl &&
            !Igual(TC, QStringLiteral("OC")))
            return;
        SentenciaSQL += QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('") +
                        Codigo4(TC) + QStringLiteral("','") + vb::Format(Valor(Sucursal), QStringLiteral("0000")) +
                        QStringLiteral("','") + Ocho(numero - vb::Currency::FromInt(1)) + QStringLiteral("','") +
                        Apostrofos(Letra) + QStringLiteral("')\r\n");
    };
    // The booklet row found in either table: branch test, forward test, then the statements or
    // the immediate write.
    const auto avanza = [&](bool pruebaAdelante) {
        if (Letra.isEmpty()) Letra = QStringLiteral("X");
        if (Monto(*fila, Columna(Letra, QStringLiteral("_SUC_DEFAULT"))) != Valor(Sucursal)) return;
        const QString ultimo = Columna(Letra, QStringLiteral("_ULTIMO_NRO"));
        if (pruebaAdelante && !EsNulo(*fila, ultimo) && Monto(*fila, ultimo) + vb::Currency::FromInt(1) > numero)
            adelante = false;
        if (GeneraSentencia) {
            if (adelante && !(pruebaAdelante && SinActualizar)) SentenciaSQL = actualizacion(false);
            control();
        } else if (adelante) {
            QString sql = actualizacion(true);
            db.gCnn.Execute(sql);
        }
    };

    // The booklets of the numbering type, read once for the steps that ask about them.
    std::optional<TalonariosCpte> talonarios;
    const auto deTipo = [&]() -> const TalonariosCpte& {
        if (Leidos && vb::Trim(Leidos->Codigo()).compare(vb::Trim(TC), Qt::CaseInsensitive) == 0) return *Leidos;
        if (!talonarios) talonarios.emplace(TC);
        return *talonarios;
    };
    vb::RunTrapped(
        std::vector<vb::TrappedStep>{
            {QStringLiteral("alias"), [&] { TC = ObtieneTCNumeracion(TC); }},
            {QStringLiteral("talonario"),
             [&] {
                 // Leaves gTalonario on the booklet whose range covers the number.
                 QString mensaje;
                 ValidaNumeracionCpte(deTipo(), TC, Sucursal, Numero, Letra, mensaje, QString());
             }},
            {QStringLiteral("lee talonario"),
             [&] {
                 tabla = QStringLiteral("V_TA_CPTE");
                 condicion = QStringLiteral(" WHERE CODIGO = '") + Codigo4(TC) + QStringLiteral("' AND TALONARIO=") +
                             QString::number(gTalonario);
                 talonario = deTipo().Donde(QStringLiteral("TALONARIO"), vb::Currency::FromInt(gTalonario));
                 fila = talonario.get();
             }},
            {QStringLiteral("avanza talonario"),
             [&] {
                 if (!HayFila(*fila)) return;
                 hallado = listo = true;
                 avanza(true);
             }},
            {QStringLiteral("lee comprobantes"),
             [&] {
                 if (listo) return;
                 tabla = QStringLiteral("TA_Comprobantes");
                 condicion = QStringLiteral(" WHERE CODIGO = '") + Codigo4(TC) + QStringLiteral("' AND ") +
                             CondicionSistema(Sistema) + QStringLiteral(" AND TALONARIO = ") +
                             QString::number(gTalonario);
                 lee(QStringLiteral("SELECT * FROM TA_Comprobantes") + condicion);
             }},
            {QStringLiteral("avanza comprobantes"),
             [&] {
                 if (listo || !HayFila(rs)) return;
                 hallado = listo = true;
                 avanza(false);
             }},
            {QStringLiteral("tipo"),
             [&] {
                 if (hallado) return;
                 lee(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = '") + Codigo4(TC) + "'");
                 if (!HayFila(rs))
                     ui::MsgBox(QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado"),
                                ui::vbCritical, QStringLiteral("ATENCION"));
                 else if (!EsNulo(rs, QStringLiteral("EXTERNO")) &&
                          ModGlobal::ValorBooleano(Texto(rs, QStringLiteral("EXTERNO")), vb::Variant(false)))
                     SentenciaSQL.clear();
             }},
        },
        nullptr,
        [](const vb::VbError& e, const vb::TrappedStep&) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ConsultaComprobante"));
        });
    db.CierraRecordset(rs);
    // Given back on every exit, an abort included: the caller keeps its own voucher type.
    TC = original;
}

QString SentenciasSiguienteNro(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    const QString sistema = ModGlobal::gDB->DatosTabla(QStringLiteral("VT_TA_CPTE"), TC.trimmed(), QStringLiteral("SISTEMA"),
                                                       QStringLiteral("CODIGO"));
    QString tipo = TC;
    QString letra = Letra;
    QString texto;
    const QString siguiente = vb::CStr(UtilTexto().TextoACurrency(Numero) + vb::Currency::FromInt(1));
    ActualizaUltimoNroCpte(tipo, sistema, Sucursal, siguiente, letra, true, texto, true, false);
    return texto;
}

}  // namespace ast

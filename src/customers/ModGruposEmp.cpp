#include "ModGruposEmp.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"

namespace ModGruposEmp {

namespace {

std::function<void(const PedidoReplica&)>& Registro() {
    static std::function<void(const PedidoReplica&)> registro;
    return registro;
}

// Whether the shop has somewhere to replicate to: an active network site that names its server
// (the shop's own row names none), or a group server.
bool HayGrupo() {
    if (!ModGlobal::Cfg(QStringLiteral("GRP_Server")).trimmed().isEmpty()) return true;
    QString sql = QStringLiteral("SELECT SERVER FROM V_TA_TPV WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    bool hay = false;
    for (; !hay && rs.State() != 0 && !rs.EOF_(); rs.MoveNext())
        hay = !UtilTexto().TextoCampo(rs.Fields(QStringLiteral("SERVER")).Value).trimmed().isEmpty();
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

}  // namespace

void FijaRegistro(std::function<void(const PedidoReplica&)> registro) { Registro() = std::move(registro); }

void ReplicaCambioEnGrupo(QString& Tabla, long& Operacion, QString& Clave1, QString& Clave2, QString& Clave3,
                          QString& Clave4, QString& Clave5, QString& Clave6, QString& Condicion,
                          const QString& Libre, bool Forzar) {
    Q_UNUSED(Libre);
    if (Registro())
        Registro()({Tabla, Operacion, {Clave1, Clave2, Clave3, Clave4, Clave5, Clave6}, Condicion, Forzar});
    bool grupo = false;
    vb::RunIgnoringErrors({[&] { grupo = HayGrupo(); }});
    if (!grupo) return;
    const QString tabla = QString(Tabla).remove(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive);
    const QString aviso = QStringLiteral("La réplica al grupo de empresas todavía no está disponible en esta "
                                         "versión: el cambio de ") +
                          tabla + QStringLiteral(" no se copió a los otros puntos de venta.");
    ui::MsgBox(aviso, ui::vbInformation, QStringLiteral("Aviso al operador"));
    vb::RunIgnoringErrors({[&] {
        QString proceso;
        ModGlobal::RegistraErrorBD(tabla + QLatin1Char(' ') + Clave1, proceso, 0, aviso);
    }});
}

}  // namespace ModGruposEmp

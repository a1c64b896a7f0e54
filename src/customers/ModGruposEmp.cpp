#include "ModGruposEmp.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

namespace ModGruposEmp {

namespace {

std::function<void(const PedidoReplica&)>& Registro() {
    static std::function<void(const PedidoReplica&)> registro;
    return registro;
}

// Whether the shop has somewhere to replicate to: an active network site or a group server.
bool HayGrupo() {
    if (!ModGlobal::Cfg(QStringLiteral("GRP_Server")).trimmed().isEmpty()) return true;
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM V_TA_TPV WHERE INTERNET = 0 AND BAJA = 0");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const bool hay = rs.State() != 0 && !rs.EOF_() && vb::CLng(rs.Fields(QStringLiteral("N")).Value) > 0;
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

// The mail component the send routine drives: the ten members it calls, with their results, and
// the factory that makes one (the test seam). The program's component speaks SMTP through
// net::ClienteSmtp; it raises the numbers below with the reason as their description.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace transfer {

// Error numbers the send routine translates.
constexpr long kErrSinConexion = -2147220973;   // server not reached, name not resolved, time-out
constexpr long kErrFaltanDatos = -2147220979;   // no host or no user
constexpr long kErrLogin = -2147220975;         // the address or the password refused
constexpr long kErrCuenta = 3749;               // the account data is wrong
constexpr long kErrCorreo = -2147220960;        // the component's own: certificate, STARTTLS, other

// How the connection is secured; set on the component before Conectar.
enum class TransporteCorreo { TlsImplicito, StartTls, SinTls };

class ComponenteCorreo {
public:
    virtual ~ComponenteCorreo() = default;

    virtual void SetTransporte(TransporteCorreo t) = 0;
    virtual bool Conectar(QString& Host, QString& Usuario, QString& Clave, int32_t& Puerto) = 0;
    virtual bool Crear() = 0;
    virtual void SetRemitente(const QString& Direccion) = 0;
    virtual void SetResponderA(const QString& Direccion) = 0;
    virtual bool AgregarDestinatario(const QString& Direccion) = 0;
    virtual void SetMotivo(const QString& Asunto) = 0;
    virtual void SetMensajeTexto(const QString& Texto) = 0;
    virtual void SetMensajeHTML(const QString& Html) = 0;
    virtual bool Adjuntar(const QString& Ruta) = 0;
    virtual bool Enviar() = 0;
    // After Enviar: the recipients the server refused ("address: reply").
    virtual QStringList Rechazados() const { return {}; }
    // After Enviar answered false: why (the server's reply), or empty.
    virtual QString UltimoError() const { return {}; }
};

using FabricaCorreo = std::function<std::unique_ptr<ComponenteCorreo>()>;
// nullptr restores the program's (the SMTP component).
void SetFabricaCorreo(FabricaCorreo fabrica);
std::unique_ptr<ComponenteCorreo> CreaComponenteCorreo();

// The installation's mail settings, section [Envios] of the station's ZM000pr.INI.
struct AjustesEnvios {
    QString defectoDireccion, defectoServidor;
    QString smtpHotmail, smtpGmail;
    QList<int> puertosTlsImplicito;
    QString ca;
    int tiempoEsperaSeg = 30;
};
AjustesEnvios LeeAjustesEnvios();

// The program's component: SMTP over libcurl.
class ComponenteCorreoSmtp : public ComponenteCorreo {
public:
    ComponenteCorreoSmtp();
    ~ComponenteCorreoSmtp() override;
    void SetTransporte(TransporteCorreo t) override { transporte_ = t; }
    bool Conectar(QString& Host, QString& Usuario, QString& Clave, int32_t& Puerto) override;
    bool Crear() override;
    void SetRemitente(const QString& Direccion) override { de_ = Direccion; }
    void SetResponderA(const QString& Direccion) override { responder_ = Direccion; }
    bool AgregarDestinatario(const QString& Direccion) override;
    void SetMotivo(const QString& Asunto) override { asunto_ = Asunto; }
    void SetMensajeTexto(const QString& Texto) override { texto_ = Texto; }
    void SetMensajeHTML(const QString& Html) override { html_ = Html; }
    bool Adjuntar(const QString& Ruta) override;
    bool Enviar() override;
    QStringList Rechazados() const override { return rechazados_; }
    QString UltimoError() const override { return ultimoError_; }

    // An address of the form local@domain: no blanks, one "@", none of < > , ; or a control.
    static bool DireccionValida(const QString& Direccion);

private:
    TransporteCorreo transporte_ = TransporteCorreo::StartTls;
    QString host_, usuario_, clave_;
    int32_t puerto_ = 25;
    bool conectado_ = false;
    QString de_, responder_, asunto_, texto_, html_;
    QStringList para_, adjuntos_, rechazados_;
    QString ultimoError_;
};

}  // namespace transfer

// What the simulator keeps in DIR/estado.json, written after every request: the last number
// authorised per point of sale and voucher type ("0005/6") and the date of that voucher, the
// tickets it issued, the CAEs it granted, the modes and the ticket lifetime set through
// /simulador, the amount above which a final consumer is identified ("montoIdentificacion"), the
// CUITs each certificate may act for ("relaciones"), the registry's persons and the provincial service's user, password and rates, the
// requests counted per operation and the last body of each (token and sign masked).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace afipsim {

// A moment as the agency writes it: local time with its offset ("2025-03-04T10:07:00-03:00").
QString HoraLocal(const QDateTime& momento);

class Estado {
public:
    explicit Estado(QString ruta) : ruta_(std::move(ruta)) {}
    // Reads the file (a missing one is a fresh state); false with a message naming the file when
    // it cannot be read or is not a state the simulator wrote.
    bool Carga(QString* error);
    bool Guarda(QString* error = nullptr) const;

    const QJsonObject& Json() const { return json_; }

    // The mode of a service ("wsaa", "wsfe"): its name, and the wait of "demora:<ms>".
    QString Modo(const QString& servicio, int* demoraMs = nullptr) const;
    void PoneModo(const QString& servicio, const QString& modo);
    double TicketHoras() const;

    int Ultimo(int ptoVta, int cbteTipo) const;
    void PoneUltimo(const QString& clave, int numero);
    static QString ClaveUltimo(int ptoVta, int cbteTipo);
    // The date (yyyymmdd) of the last voucher authorised for the point of sale and type; "" when none.
    QString UltimaFecha(int ptoVta, int cbteTipo) const;
    void PoneUltimaFecha(const QString& clave, const QString& fecha);

    // A granted CAE, recorded under "caes"; the one of that voucher, or an empty object.
    void AgregaCae(const QJsonObject& cae);
    QJsonObject Cae(int ptoVta, int cbteTipo, qint64 cbteNro) const;

    void Cuenta(const QString& operacion, const QByteArray& cuerpo);
    void AgregaTicket(const QJsonObject& ticket);
    // The ticket issued with that token, or an empty object.
    QJsonObject Ticket(const QString& token) const;
    // An unexpired ticket issued to that certificate (its subject) for the service, or an empty object.
    QJsonObject TicketVigente(const QString& sujeto, const QString& servicio) const;
    void VenceTicket(const QString& token);

    // Applies a POST /simulador order; false with why when a value is not one it knows.
    // {"venceTickets": true} ends every ticket issued, as their hours passing would; {"caes": [...]}
    // adds vouchers the agency authorised before; {"hoy": "aaaammdd"} is the day the service's
    // date window counts from (the real day when not set).
    QDate Hoy() const;
    bool Aplica(const QJsonObject& orden, QString* error);

private:
    void Pone(const QString& clave, const QString& subclave, const QJsonValue& valor);
    QString ruta_;
    QJsonObject json_;
};

}  // namespace afipsim

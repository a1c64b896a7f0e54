// The login request ticket: its fields, and times in local time with their offset, ten minutes
// either side of now to allow for clock drift.
#include "einvoice/Wsaa.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <time.h>

// Builds the login request for one fixed instant under three time zones and compares the whole
// XML. The uniqueId is that instant in Unix seconds, so it is the same in the three cases.
TEST(PedidoTicket, LocalTimesWithOffsetTenMinutesEitherSide) {
    const QByteArray zona = qgetenv("TZ");
    const struct {
        const char* tz;
        const char* generado;
        const char* vence;
    } casos[] = {
        {"ART3", "2025-03-04T09:57:00-03:00", "2025-03-04T10:17:00-03:00"},
        {"UTC0", "2025-03-04T12:57:00+00:00", "2025-03-04T13:17:00+00:00"},
        {"IST-5:30", "2025-03-04T18:27:00+05:30", "2025-03-04T18:47:00+05:30"},
    };
    const QDateTime ahora = QDateTime::fromString(QStringLiteral("2025-03-04T13:07:00Z"), Qt::ISODate);
    for (const auto& c : casos) {
        // POSIX zones count westwards: "ART3" is -03:00 and "IST-5:30" is +05:30. So 13:07Z is
        // 10:07 in the first, giving 09:57 and 10:17.
        qputenv("TZ", c.tz);
        tzset();
        const QByteArray esperado =
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><loginTicketRequest version=\"1.0\"><header>"
                       "<uniqueId>1741093620</uniqueId><generationTime>")
            + c.generado + "</generationTime><expirationTime>" + c.vence
            + "</expirationTime></header><service>wsfe</service></loginTicketRequest>\n";
        EXPECT_EQ(einvoice::PedidoTicket(QStringLiteral("wsfe"), ahora).toStdString(), esperado.toStdString()) << c.tz;
    }
    // TZ belongs to the whole process; an unset one must end unset, not empty.
    if (zona.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zona);
    tzset();
}

// Doubles each single quote, the SQL escape inside a quoted literal: 4'8 becomes 4''8.
QString Apostrofos(QString t) { return t.replace("'", "''"); }

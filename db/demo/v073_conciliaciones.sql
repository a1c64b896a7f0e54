-- A finished reconciliation of the sales account over a month without demo vouchers: ordinary
-- saves pass, and moving its dates over today shows the refusal.
INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA, USUARIO) VALUES (1, '4.1.01', '20190601', '20190630', 1, 'admin')

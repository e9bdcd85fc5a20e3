-- The public keys that stations sign their certificates with, so a
-- customer, an auditor or the site can check a certificate against the key
-- the station gave the server, not only against one the station hands out.
-- A station that gets a new key (a reinstall) adds it; none is ever changed.
CREATE TABLE tolm_station_keys (
    station     text        COLLATE "C" NOT NULL,
    fingerprint text        COLLATE "C" NOT NULL,
    public_key  text        NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (station, fingerprint)
);

REVOKE ALL ON tolm_station_keys FROM PUBLIC;
GRANT SELECT, INSERT ON tolm_station_keys TO tolm_stations;

ALTER TABLE tolm_station_keys ENABLE ROW LEVEL SECURITY;
CREATE POLICY tolm_read_all_keys ON tolm_station_keys FOR SELECT USING (true);
CREATE POLICY tolm_insert_own_keys ON tolm_station_keys FOR INSERT
    WITH CHECK (station IN (SELECT l.station FROM tolm_station_logins l WHERE l.login = current_user));

-- Stations add and read records, and nothing more; an administrator makes
-- and changes the tables (TOLM_Logger --central-setup).
--
-- Station logins are members of the role tolm_stations. Each login may add
-- records only for the station names the administrator gives it in
-- tolm_station_logins; every row it adds must continue its station's record
-- chain, which the server checks itself, so the rows on the server prove a
-- station's history whatever becomes of the station's own disk.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tolm_stations') THEN
        CREATE ROLE tolm_stations NOLOGIN;
    END IF;
END
$$;

-- Tables made by a station under earlier versions belong to the
-- administrator from now on.
ALTER TABLE tolm_records OWNER TO CURRENT_USER;
ALTER TABLE tolm_schema_migrations OWNER TO CURRENT_USER;
ALTER VIEW tolm_records_report OWNER TO CURRENT_USER;

CREATE TABLE tolm_station_logins (
    login   name NOT NULL,
    station text COLLATE "C" NOT NULL,
    PRIMARY KEY (login, station)
);

REVOKE ALL ON tolm_records, tolm_schema_migrations, tolm_station_logins, tolm_records_report FROM PUBLIC;
GRANT SELECT, INSERT ON tolm_records TO tolm_stations;
GRANT SELECT ON tolm_records_report, tolm_schema_migrations, tolm_station_logins TO tolm_stations;

-- A login sees which stations it may store for, not the others'.
ALTER TABLE tolm_station_logins ENABLE ROW LEVEL SECURITY;
CREATE POLICY tolm_own_logins ON tolm_station_logins FOR SELECT USING (login = current_user);

-- Every station reads every record (the search and "destroyed before"
-- questions); a login adds only its own stations' records.
ALTER TABLE tolm_records ENABLE ROW LEVEL SECURITY;
CREATE POLICY tolm_read_all ON tolm_records FOR SELECT USING (true);
CREATE POLICY tolm_insert_own ON tolm_records FOR INSERT
    WITH CHECK (station IN (SELECT l.station FROM tolm_station_logins l WHERE l.login = current_user));

-- A row continues its station's chain when its chain value is the SHA-256
-- of the previous record's chain value (the generation, the chain's start
-- value, for record 1) followed by the SHA-256 of its line, both as 64
-- lower-case hexadecimal digits: the station's own rule. Checked once per
-- statement over all the rows it added, so a batch costs one pass.
CREATE FUNCTION tolm_check_chain() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    broken record;
BEGIN
    SELECT n.station, n.record_number INTO broken
      FROM (SELECT r.*,
                   lag(r.record_number) OVER w AS before_number,
                   lag(r.chain_value) OVER w AS before_value
              FROM tolm_added r
            WINDOW w AS (PARTITION BY r.station, r.generation ORDER BY r.record_number)) n
     WHERE n.chain_value IS NULL
        OR n.chain_value IS DISTINCT FROM encode(sha256(convert_to(
               CASE
                   WHEN n.before_number = n.record_number - 1 THEN n.before_value
                   WHEN n.record_number = 1 THEN n.generation
                   ELSE (SELECT p.chain_value FROM tolm_records p
                          WHERE p.station = n.station AND p.generation = n.generation
                            AND p.record_number = n.record_number - 1)
               END || encode(sha256(n.line), 'hex'), 'UTF8')), 'hex')
     ORDER BY n.record_number
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'record % of station % does not continue its record chain',
            broken.record_number, broken.station
            USING ERRCODE = 'check_violation', HINT = 'tolm-chain-broken';
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER tolm_records_chain AFTER INSERT ON tolm_records
    REFERENCING NEW TABLE AS tolm_added
    FOR EACH STATEMENT EXECUTE FUNCTION tolm_check_chain();

ALTER TABLE tolm_records ADD CONSTRAINT tolm_record_number_positive CHECK (record_number >= 1) NOT VALID;

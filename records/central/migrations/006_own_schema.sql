-- The tables move to a schema of their own, in which stations may look
-- things up and make nothing. A login that may make objects where the check
-- looks for names could otherwise slip its own function or operator under
-- the check (a convert_to(text, text) of its own matches better than the
-- server's), and it would then run inside every other login's inserts too.
-- Every name the check and the policies use is spelt out with its schema,
-- and the check searches the server's own catalogue first and nothing a
-- login can write to.

CREATE SCHEMA IF NOT EXISTS tolm AUTHORIZATION CURRENT_USER;
REVOKE ALL ON SCHEMA tolm FROM PUBLIC;
GRANT USAGE ON SCHEMA tolm TO tolm_stations;

DO $$
DECLARE
    moved text;
BEGIN
    FOREACH moved IN ARRAY ARRAY['tolm_records', 'tolm_records_report', 'tolm_station_logins',
                                 'tolm_station_keys', 'tolm_schema_migrations'] LOOP
        IF (SELECT n.nspname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
             WHERE c.oid = pg_catalog.to_regclass(moved)) IS DISTINCT FROM 'tolm' THEN
            EXECUTE pg_catalog.format('ALTER %s %s SET SCHEMA tolm',
                                      CASE moved WHEN 'tolm_records_report' THEN 'VIEW' ELSE 'TABLE' END, moved);
        END IF;
    END LOOP;
    IF (SELECT n.nspname FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
         WHERE p.oid = 'tolm_check_chain()'::regprocedure) IS DISTINCT FROM 'tolm' THEN
        ALTER FUNCTION tolm_check_chain() SET SCHEMA tolm;
    END IF;
    -- Reporting tools that name the tables alone find them where they were,
    -- where the administrator may set that for the database.
    IF pg_catalog.pg_has_role((SELECT d.datdba FROM pg_catalog.pg_database d
                                WHERE d.datname = pg_catalog.current_database()), 'MEMBER') THEN
        EXECUTE pg_catalog.format('ALTER DATABASE %I SET search_path = "$user", tolm, public',
                                  pg_catalog.current_database());
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION tolm.tolm_check_chain() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, tolm, pg_temp
AS $$
DECLARE
    broken record;
BEGIN
    SELECT n.station, n.record_number INTO broken
      FROM (SELECT r.station, r.generation, r.record_number, r.chain_value, r.line_hash,
                   pg_catalog.lag(r.record_number) OVER w AS before_number,
                   pg_catalog.lag(r.chain_value) OVER w AS before_value
              FROM (SELECT a.station, a.generation, a.record_number, a.chain_value,
                           pg_catalog.encode(pg_catalog.sha256(a.line), 'hex') AS line_hash
                      FROM tolm_added a
                    OFFSET 0) r
            WINDOW w AS (PARTITION BY r.station, r.generation ORDER BY r.record_number)) n
     WHERE n.chain_value IS NULL
        OR n.chain_value IS DISTINCT FROM pg_catalog.encode(pg_catalog.sha256(pg_catalog.convert_to(
               CASE
                   WHEN n.before_number OPERATOR(pg_catalog.=) (n.record_number OPERATOR(pg_catalog.-) 1)
                       THEN n.before_value
                   WHEN n.record_number OPERATOR(pg_catalog.=) 1 THEN n.generation
                   ELSE (SELECT p.chain_value FROM tolm.tolm_records p
                          WHERE p.station OPERATOR(pg_catalog.=) n.station
                            AND p.generation OPERATOR(pg_catalog.=) n.generation
                            AND p.record_number OPERATOR(pg_catalog.=) (n.record_number OPERATOR(pg_catalog.-) 1))
               END OPERATOR(pg_catalog.||) n.line_hash, 'UTF8')), 'hex')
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

DROP POLICY tolm_insert_own ON tolm.tolm_records;
CREATE POLICY tolm_insert_own ON tolm.tolm_records FOR INSERT
    WITH CHECK (station OPERATOR(pg_catalog.=) ANY (
        SELECT l.station FROM tolm.tolm_station_logins l WHERE l.login OPERATOR(pg_catalog.=) CURRENT_USER));
DROP POLICY tolm_insert_own_keys ON tolm.tolm_station_keys;
CREATE POLICY tolm_insert_own_keys ON tolm.tolm_station_keys FOR INSERT
    WITH CHECK (station OPERATOR(pg_catalog.=) ANY (
        SELECT l.station FROM tolm.tolm_station_logins l WHERE l.login OPERATOR(pg_catalog.=) CURRENT_USER));
DROP POLICY tolm_own_logins ON tolm.tolm_station_logins;
CREATE POLICY tolm_own_logins ON tolm.tolm_station_logins FOR SELECT
    USING (login OPERATOR(pg_catalog.=) CURRENT_USER);

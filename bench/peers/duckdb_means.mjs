// DuckDB, driven by node, reading every card of an export and printing the 18 hole means,
// the reference for holecraft-rate's reading. NR, a hole picked up, counts as par + 2, as
// holecraft-rate counts a pick-up without the card in use. Usage: node duckdb_means.mjs EXPORT
import { DuckDBInstance } from "@duckdb/node-api";

const file = process.argv[2];
const instance = await DuckDBInstance.create(":memory:");
const connection = await instance.connect();
const hole = (h) => `"Hole ${h + 1}"`;
const holes = Array.from({ length: 18 }, (_, h) =>
    `avg(coalesce(c.${hole(h)}, p.${hole(h)} + 2))`).join(", ");
// The path is bound as a value, never written into the query.
const prepared = await connection.prepare(
    `WITH cards AS (SELECT * FROM read_csv($1, header = true, nullstr = 'NR')),
     par AS (SELECT * FROM cards WHERE Player = 'Par')
     SELECT ${holes} FROM cards c, par p WHERE c.Player <> 'Par'`);
prepared.bindVarchar(1, file);
const result = await prepared.runAndReadAll();
console.log(result.getRows()[0].map(Number).join(" "));

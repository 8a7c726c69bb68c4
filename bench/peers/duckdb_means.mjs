// DuckDB, driven by node, reading every card of an export and printing the 18 hole means,
// the reference for holecraft-rate's reading. Usage: node duckdb_means.mjs EXPORT
import { DuckDBInstance } from "@duckdb/node-api";

const file = process.argv[2];
const instance = await DuckDBInstance.create(":memory:");
const connection = await instance.connect();
const holes = Array.from({ length: 18 }, (_, h) => `avg("Hole ${h + 1}")`).join(", ");
// The path is bound as a value, never written into the query.
const prepared = await connection.prepare(
    `SELECT ${holes} FROM read_csv($1, header = true, nullstr = 'NR') WHERE Player <> 'Par'`);
prepared.bindVarchar(1, file);
const result = await prepared.runAndReadAll();
console.log(result.getRows()[0].map(Number).join(" "));

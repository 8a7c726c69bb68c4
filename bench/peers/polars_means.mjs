// polars, driven by node, reading every card of an export and printing the 18 hole means,
// the second reference for holecraft-rate's reading. NR, a hole picked up, counts as par + 2,
// as holecraft-rate counts a pick-up without the card in use.
// Usage: node polars_means.mjs EXPORT
import pl from "nodejs-polars";

const file = process.argv[2];
const names = Array.from({ length: 18 }, (_, h) => `Hole ${h + 1}`);
const cards = pl.scanCSV(file, { nullValues: ["NR"] });
const par = cards.filter(pl.col("Player").eq(pl.lit("Par"))).select(...names).collectSync();
const holes = names.map((name) =>
    pl.col(name).fillNull(pl.lit(Number(par.getColumn(name).get(0)) + 2)).mean());
const means = cards.filter(pl.col("Player").neq(pl.lit("Par"))).select(...holes).collectSync();
console.log(means.row(0).join(" "));

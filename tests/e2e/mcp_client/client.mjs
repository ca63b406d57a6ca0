// Usage: node client.mjs <executable>
// Makes the tool calls listed, as JSON, on standard input, and prints what the client saw.
import { readFileSync } from "node:fs";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const calls = JSON.parse(readFileSync(0, "utf8"));
const client = new Client({ name: "quilora-tests", version: "1.0.0" });

// Any line of the server's output that is not a well-formed answer ends up here.
const complaints = [];
client.onerror = (error) => complaints.push(String(error));

await client.connect(
  new StdioClientTransport({ command: process.argv[2], args: ["--mcp"], env: process.env }),
);
const server = client.getServerVersion();
const { tools } = await client.listTools();
const values = [];
for (const call of calls) {
  const { content } = await client.callTool(call);
  values.push(JSON.parse(content[0].text));
}
await client.close();

console.log(JSON.stringify({ server, tools: tools.map((tool) => tool.name), values, complaints }));

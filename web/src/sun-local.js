// Sunrise and sunset in UK local time (GMT, or BST in summer, by the real
// rules for the date) from the UT times gridwise-cli writes. One small
// module on purpose: once the CLI gives local times itself (--sun-time
// local), the page takes them from there and this goes.
const LONDON = new Intl.DateTimeFormat('en-GB', {
  timeZone: 'Europe/London',
  hour: '2-digit',
  minute: '2-digit',
  hourCycle: 'h23',
  timeZoneName: 'short',
});

// date: 'YYYY-MM-DD'; ut: the CLI's sun column ('HH:MM', or a text such as
// 'Sun below horizon' or '-', returned as it is). 'HH:MM GMT' or 'HH:MM BST'.
export function ukLocalTime(date, ut) {
  const time = /^(\d\d):(\d\d)$/.exec(ut);
  const day = /^(\d{4})-(\d\d)-(\d\d)$/.exec(date);
  if (!time || !day) return ut;
  const instant = Date.UTC(+day[1], +day[2] - 1, +day[3], +time[1], +time[2]);
  const parts = Object.fromEntries(LONDON.formatToParts(instant).map((p) => [p.type, p.value]));
  return `${parts.hour}:${parts.minute} ${parts.timeZoneName}`;
}
